// A record's bytes, read from the start as often as needed. A record's key
// lines and its check lines are read side by side, each at its own place, so
// that neither has to be kept while the other is played.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "record/script_reader.h"

namespace sr {

class RecordBytes {
 public:
  virtual ~RecordBytes() = default;
  // A source of the bytes from the first one; several may be read at once.
  virtual std::unique_ptr<ByteSource> FromStart() const = 0;
  // Why a read failed; "" while none has.
  virtual std::string ReadError() const { return ""; }
};

// A record held in memory: tests, and records made on the spot.
class TextBytes final : public RecordBytes {
 public:
  explicit TextBytes(std::string_view text) : text_(text) {}
  std::unique_ptr<ByteSource> FromStart() const override;

 private:
  std::string_view text_;
};

// The first `length` bytes of a file open for reading; the descriptor stays
// the caller's and must outlive this.
class FileBytes final : public RecordBytes {
 public:
  FileBytes(int fd, std::uint64_t length)
      : fd_(fd), length_(length), why_(std::make_shared<std::string>()) {}
  std::unique_ptr<ByteSource> FromStart() const override;
  std::string ReadError() const override { return *why_; }

 private:
  int fd_;
  std::uint64_t length_;
  std::shared_ptr<std::string> why_;  // the sources' first failure
};

// A record cut by a killed session ends with its last whole line: the text
// up to its last line feed, or nothing.
std::string_view WholeLines(std::string_view text);
// The same for a file of size bytes open as fd: how many bytes its whole
// lines take. False, with why, when it cannot be read.
bool WholeLinesLength(int fd, std::uint64_t size, std::uint64_t& length, std::string& why);

}  // namespace sr
