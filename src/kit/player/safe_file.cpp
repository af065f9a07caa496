#include "kit/player/safe_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "kit/player/file_replacement.h"
#include "kit/player/utf8_path.h"

namespace kit {
namespace {

std::FILE* OpenFile(const std::string& path, const char* mode) {
#ifdef _WIN32
  const std::wstring wideMode(mode, mode + std::strlen(mode));
  return _wfopen(PathFromUtf8(path).c_str(), wideMode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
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
  return Utf8FromPath(real);
}

}  // namespace

std::string WriteFileAtomically(const std::string& requested, std::string_view contents) {
  const std::string path = WhereToWrite(requested);
  // "settings.ini.tmp-XXXXXX": which file it was for shows in its name.
  const std::string namePrefix = Utf8FromPath(PathFromUtf8(path).filename()) + ".tmp-";
  FileReplacement file;
  std::string why;
  if (!file.Begin(path, namePrefix, why)) {
    return "cannot create a temporary file beside " + path + ": " + why;
  }
  const std::string temporary = file.temporaryPath();
  if (!file.Write(contents, why) || !file.Finish(why)) {
    return "cannot write " + temporary + ": " + why;
  }
  if (!file.Commit(why)) return "cannot replace " + path + ": " + why;
  return "";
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
