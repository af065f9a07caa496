#include "base/files_written.h"

#include <atomic>

namespace base {
namespace {

// The settings saver writes on a thread of its own.
std::atomic<FilesWrittenHook> listener{nullptr};

}  // namespace

void SetFilesWrittenHook(FilesWrittenHook hook) { listener.store(hook); }

void NoteFilesWritten() {
  if (const FilesWrittenHook hook = listener.load()) hook();
}

}  // namespace base
