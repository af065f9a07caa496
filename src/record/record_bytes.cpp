/*
 * Serves a record's bytes from memory or from a file, and finds where its last whole line ends.
 * Each file source keeps its own place and hands it to every read, so several can work on one
 * descriptor; they share one string for the first failure, which FileBytes reports.
 */
#include "record/record_bytes.h"

#include <algorithm>
#include <vector>

#include "base/readable_file.h"

namespace sr {
namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;

class FileSource final : public ByteSource {
 public:
  FileSource(int fd, std::uint64_t length, std::shared_ptr<std::string> why)
      : fd_(fd), left_(length), why_(std::move(why)) {}

  bool Read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, left_));
    // At the end of the length the answer is success with got at 0, not a failure.
    if (want == 0) return true;
    std::string why;
    if (!base::ReadAt(fd_, at_, buffer, want, got, why)) {
      if (why_->empty()) *why_ = why;
      return false;
    }
    at_ += got;
    left_ = got == 0 ? 0 : left_ - got;  // a file cut short ends early
    return true;
  }

 private:
  int fd_;
  std::uint64_t at_ = 0;
  std::uint64_t left_;
  std::shared_ptr<std::string> why_;
};

}  // namespace

std::unique_ptr<ByteSource> TextBytes::FromStart() const {
  return std::make_unique<StringSource>(text_);
}

std::unique_ptr<ByteSource> FileBytes::FromStart() const {
  return std::make_unique<FileSource>(fd_, length_, why_);
}

std::string_view WholeLines(std::string_view text) {
  const std::size_t lastEnd = text.rfind('\n');
  return text.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
}

bool WholeLinesLength(int fd, std::uint64_t size, std::uint64_t& length, std::string& why) {
  std::vector<char> block(kBlock);
  // Blocks are searched from the end backwards: with 100000 bytes the first starts at 34464, and
  // the one before it is read only when that block holds no line feed.
  for (std::uint64_t end = size; end > 0;) {
    const std::uint64_t start = end > kBlock ? end - kBlock : 0;
    const auto want = static_cast<std::size_t>(end - start);
    std::size_t got = 0;
    if (!base::ReadAt(fd, start, block.data(), want, got, why)) return false;
    // A file cut short meanwhile: its whole lines end before what was read.
    const std::string_view read(block.data(), std::min(got, want));
    if (const std::size_t lastEnd = read.rfind('\n'); lastEnd != std::string_view::npos) {
      length = start + lastEnd + 1;
      return true;
    }
    end = start;
  }
  length = 0;
  return true;
}

}  // namespace sr
