#include "tools/replay/output_file.h"

#include "tools/replay/printable_text.h"

namespace replay {
namespace {

// Big enough that writes are rare, small enough not to matter in memory.
constexpr std::size_t kFlushBytes = 1 << 20;

}  // namespace

std::unique_ptr<OutputFile> OutputFile::Open(const std::string& name, int descriptor,
                                             const platform::FileInfo& info, std::string& error) {
  std::string why;
  int fd = descriptor;
  std::string temp;
  std::string finalPath;
  if (fd < 0 && info.kind == platform::Kind::Stream) {
    fd = platform::OpenStream(name, why);
  } else if (fd < 0) {
    finalPath = info.finalPath;
    fd = platform::CreateTemporaryBeside(finalPath, temp, why);
  }
  if (fd < 0) {
    error = "cannot write " + Printable(name) + ": " + why;
    return nullptr;
  }
  return std::unique_ptr<OutputFile>(
      new OutputFile(name, fd, descriptor < 0, std::move(temp), std::move(finalPath)));
}

OutputFile::OutputFile(std::string name, int fd, bool ownsFd, std::string temp,
                       std::string finalPath)
    : name_(std::move(name)),
      fd_(fd),
      ownsFd_(ownsFd),
      temp_(std::move(temp)),
      finalPath_(std::move(finalPath)) {}

OutputFile::~OutputFile() { CloseAndRemove(); }

void OutputFile::FlushIfFull() {
  if (buffer_.size() >= kFlushBytes) Flush();
}

bool OutputFile::Flush() {
  if (failed_) return false;
  std::string why;
  const bool ok = platform::WriteAll(fd_, buffer_, why);
  buffer_.clear();
  return ok || Fail(why);
}

bool OutputFile::Finish() {
  if (finished_) return !failed_;
  finished_ = true;
  if (!Flush()) return false;
  if (!ownsFd_) return true;
  std::string why;
  const bool synced = stream() || platform::SyncToDisk(fd_, why);
  std::string closeWhy;
  const bool closed = platform::Close(fd_, closeWhy);
  fd_ = -1;
  if (!synced) return Fail(why);
  return closed || Fail(closeWhy);
}

bool OutputFile::Commit() {
  if (failed_ || temp_.empty()) return !failed_;
  std::string why;
  if (!platform::Replace(temp_, finalPath_, why)) return Fail(why);
  temp_.clear();
  return true;
}

bool OutputFile::Abandon() {
  if (stream()) return Finish();
  CloseAndRemove();
  return true;
}

void OutputFile::CloseAndRemove() {
  if (ownsFd_ && fd_ >= 0) {
    std::string ignored;  // the file is thrown away
    platform::Close(fd_, ignored);
  }
  fd_ = -1;
  if (!temp_.empty()) platform::Remove(temp_);
  temp_.clear();
}

bool OutputFile::Fail(const std::string& why) {
  if (!failed_) error_ = "cannot write " + Printable(name_) + ": " + why;
  failed_ = true;
  return false;
}

}  // namespace replay
