#include "base/safe_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/descriptor_io.h"
#include "base/file_replacement.h"
#include "base/regular_file.h"
#include "base/system.h"
#include "base/utf8_path.h"

namespace base {
namespace {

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

std::string WhyNotReplaceable(const std::string& path) {
  if (std::string why = WhyNotRegularFile(path); !why.empty()) return why;
  return PlayerMayWrite(path) ? std::string() : "read-only";
}

std::string WriteFileAtomically(const std::string& requested, std::string_view contents) {
  const std::string path = WhereToWrite(requested);
  if (const std::string why = WhyNotReplaceable(requested); !why.empty()) {
    return "cannot replace " + requested + ": " + why;
  }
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
  const RegularFile file = OpenRegularForReading(path);
  if (file.fd < 0) {
    result.missing = file.missing;
    result.notRegular = file.notRegular;
    result.error = file.error;
    return result;
  }
  // Grown as the file is read, so that a generous limit costs nothing for a
  // small file: one byte past the limit tells that the file is longer.
  std::string text;
  char chunk[64 * 1024];
  std::string readError;
  while (text.size() <= maxBytes) {
    const std::size_t want = std::min(sizeof chunk, maxBytes + 1 - text.size());
    std::size_t got = 0;
    if (!ReadSome(file.fd, chunk, want, got, readError) || got == 0) break;
    text.append(chunk, got);
  }
  CloseQuietly(file.fd);
  if (!readError.empty()) {
    result.error = readError;
    return result;
  }
  if (text.size() > maxBytes) {
    result.cut = true;
    text.resize(maxBytes);
  }
  result.text = std::move(text);
  return result;
}

}  // namespace base
