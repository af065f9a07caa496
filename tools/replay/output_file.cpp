/*
 * Carries one output of the run to a descriptor the caller keeps, a stream opened by name, or a
 * temporary file that later replaces the final path. Open picks among them, Flush empties the
 * buffer, Finish writes the rest and closes, and only then may Commit put a replacement in place.
 * The first failure sticks, so later flushes and Commit report it again.
 */
#include "tools/replay/output_file.h"

#include "base/descriptor_io.h"
#include "base/log_line.h"
#include "base/printable_text.h"
#include "tools/replay/stale_temporaries.h"

namespace replay {
namespace {

// Big enough that writes are rare, small enough not to matter in memory.
constexpr std::size_t kFlushBytes = 1 << 20;

}  // namespace

std::unique_ptr<OutputFile> OutputFile::Open(const std::string& name, int descriptor,
                                             const base::PathInfo& info, std::string& error) {
  std::unique_ptr<OutputFile> out(new OutputFile(name));
  std::string why;
  // A descriptor passed in wins over info, and is left open by Finish and the destructor.
  if (descriptor >= 0) {
    out->fd_ = descriptor;
    out->ownsFd_ = false;
  } else if (info.kind == base::PathKind::Stream) {
    out->fd_ = base::OpenWaitingToWrite(name, why);
  } else if (out->replacement_.Begin(info.finalPath, kTemporaryPrefix, why)) {
    out->fd_ = out->replacement_.fd();
    out->replacing_ = true;
    const std::string& temporary = out->replacement_.temporaryPath();
    out->held_ = HoldTemporary(temporary);
    if (const std::size_t removed = RemoveStaleTemporaries(temporary, kTemporaryPrefix)) {
      base::WriteLogLine("scroll-runner-replay", "removed " + std::to_string(removed) +
                                                     " temporary file" + (removed == 1 ? "" : "s") +
                                                     " beside " + base::Printable(name) +
                                                     " that stopped runs left");
    }
  }
  if (out->fd_ < 0) {
    error = "cannot write " + base::Printable(name) + ": " + why;
    return nullptr;
  }
  return out;
}

OutputFile::~OutputFile() { CloseAndRemove(); }

void OutputFile::FlushIfFull() {
  if (buffer_.size() >= kFlushBytes) Flush();
}

bool OutputFile::Flush() {
  if (failed_) return false;
  std::string why;
  const bool ok = base::WriteAll(fd_, buffer_, why, base::StopSignals::Heeded);
  // Cleared on failure too, as part of the text may already be written and must not be sent twice.
  buffer_.clear();
  return ok || Fail(why);
}

bool OutputFile::Finish() {
  if (finished_) return !failed_;
  finished_ = true;
  // After a failed flush the descriptor stays open until CloseAndRemove.
  if (!Flush()) return false;
  if (!ownsFd_) return true;
  std::string why;
  const bool closed = replacing_ ? replacement_.Finish(why) : base::CloseFile(fd_, why);
  // Reset even if closing failed, so that the destructor cannot close a number reused since.
  fd_ = -1;
  return closed || Fail(why);
}

bool OutputFile::Commit() {
  if (failed_ || !replacing_) return !failed_;
  std::string why;
  return replacement_.Commit(why) || Fail(why);
}

bool OutputFile::Abandon() {
  // Text sent to a stream cannot be taken back, so the buffered rest follows it.
  if (stream()) return Finish();
  CloseAndRemove();
  return true;
}

void OutputFile::CloseAndRemove() {
  if (replacing_) {
    replacement_.Abandon();  // closes the file if need be
  } else if (ownsFd_ && fd_ >= 0) {
    std::string ignored;  // unfinished: the run has failed already
    base::CloseFile(fd_, ignored);
  }
  fd_ = -1;
}

bool OutputFile::Fail(const std::string& why) {
  // Keeps the first reason; later failures are often only its consequences.
  if (!failed_) error_ = "cannot write " + base::Printable(name_) + ": " + why;
  failed_ = true;
  return false;
}

}  // namespace replay
