#include "kit/player/files_written.h"

#include <atomic>

namespace kit {
namespace {

// The settings saver writes on a thread of its own.
std::atomic<FilesWrittenHook> listener{nullptr};

}  // namespace

void SetFilesWrittenHook(FilesWrittenHook hook) { listener.store(hook); }

void NoteFilesWritten() {
  if (const FilesWrittenHook hook = listener.load()) hook();
}

}  // namespace kit
