#include "kit/player/safe_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace kit {
namespace {

// UTF-8 names on every system: Windows would read a plain string in the ANSI
// code page.
std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(
      std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
#ifdef _WIN32
  const std::wstring wideMode(mode, mode + std::strlen(mode));
  return _wfopen(PathFromUtf8(path).c_str(), wideMode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

bool SyncToDisk(std::FILE* file) {
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

std::string TemporaryNameBeside(const std::string& path) {
  std::random_device random;
  return path + ".tmp-" + std::to_string(random() % 1000000000u);
}

std::string Reason() { return std::strerror(errno); }

// A link is followed, so that a settings file kept elsewhere and linked in
// stays where the player keeps it.
std::string WhereToWrite(const std::string& path) {
  std::error_code code;
  const std::filesystem::path target = PathFromUtf8(path);
  if (!std::filesystem::is_symlink(target, code)) return path;
  const std::filesystem::path real = std::filesystem::weakly_canonical(target, code);
  if (code) return path;
  const std::u8string text = real.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

std::string WriteFileAtomically(const std::string& requested, std::string_view contents) {
  const std::string path = WhereToWrite(requested);
  const std::string temporary = TemporaryNameBeside(path);
#ifdef _WIN32
  std::FILE* file = OpenFile(temporary, "wb");
#else
  // "x": never reuse a file that is already there.
  std::FILE* file = OpenFile(temporary, "wbx");
#endif
  if (file == nullptr) return "cannot create " + temporary + ": " + Reason();
  std::string error;
  if (std::fwrite(contents.data(), 1, contents.size(), file) != contents.size() ||
      std::fflush(file) != 0 || !SyncToDisk(file)) {
    error = "cannot write " + temporary + ": " + Reason();
  }
  if (std::fclose(file) != 0 && error.empty())
    error = "cannot write " + temporary + ": " + Reason();
  std::error_code code;
  if (error.empty()) {
    std::filesystem::rename(PathFromUtf8(temporary), PathFromUtf8(path), code);
    if (code) error = "cannot replace " + path + ": " + code.message();
  }
  if (!error.empty()) std::filesystem::remove(PathFromUtf8(temporary), code);
  return error;
}

ReadResult ReadFileStart(const std::string& path, std::size_t maxBytes) {
  ReadResult result;
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) {
    result.missing = errno == ENOENT;
    result.error = Reason();
    return result;
  }
  // Grown as the file is read, so that a generous limit costs nothing for a
  // small file: one byte past the limit tells that the file is longer.
  std::string text;
  char chunk[64 * 1024];
  bool failed = false;
  int readError = 0;
  while (text.size() <= maxBytes) {
    const std::size_t want = std::min(sizeof chunk, maxBytes + 1 - text.size());
    const std::size_t got = std::fread(chunk, 1, want, file);
    text.append(chunk, got);
    if (got < want) {
      failed = std::ferror(file) != 0;
      readError = errno;
      break;
    }
  }
  std::fclose(file);
  if (failed) {
    result.error = std::strerror(readError);
    return result;
  }
  if (text.size() > maxBytes) {
    result.cut = true;
    text.resize(maxBytes);
  }
  result.text = std::move(text);
  return result;
}

}  // namespace kit
