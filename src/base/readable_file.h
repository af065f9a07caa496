// Files the game reads that someone may have put anything in place of. They
// are opened without waiting (a named pipe with no writer would otherwise
// hold the game before its window opens) and used only when they are
// ordinary files: a pipe, a device or a folder is said in one phrase instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace base {

// An ordinary file open for reading; closed when it goes.
class ReadableFile {
 public:
  ReadableFile() = default;
  ReadableFile(ReadableFile&& other) noexcept;
  ReadableFile& operator=(ReadableFile&& other) noexcept;
  ~ReadableFile();

  explicit operator bool() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Its size when it was opened.
  std::uint64_t size() const { return size_; }
  // Its size now, for a file that may have grown since (size() when the
  // system cannot say).
  std::uint64_t CurrentSize() const;
  // Nothing is at the path.
  bool missing() const { return missing_; }
  // Why it is not open: the system's reason, or what is there instead
  // ("not a regular file (a named pipe)").
  const std::string& why() const { return why_; }

 private:
  friend ReadableFile OpenReadableFile(const std::string& path);
  int fd_ = -1;
  std::uint64_t size_ = 0;
  bool missing_ = false;
  std::string why_;
};

// Opens path (links followed) without blocking, and keeps it open only when
// it is a regular file.
ReadableFile OpenReadableFile(const std::string& path);

// What is at path itself, a link not followed.
struct PathEntry {
  bool exists = false;
  bool regular = false;  // an ordinary file, not a link to one
  std::string kind;      // what it is when it is not: "a symbolic link", "a folder"...
};
PathEntry LookAtPath(const std::string& path);

// Up to size bytes from offset into buffer; got = 0 at the end. Does not
// move the descriptor's own place on Linux.
bool ReadAt(int fd, std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got,
            std::string& why);

}  // namespace base
