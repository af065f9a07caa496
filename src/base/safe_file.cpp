#include "base/safe_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/descriptor_io.h"
#include "base/file_replacement.h"
#include "base/regular_file.h"
#include "base/system.h"
#include "base/utf8_path.h"

namespace base {
namespace {

// As many as the system itself follows before it gives up on a path.
constexpr int kMostLinksFollowed = 40;

// A link is followed to its end, so that a settings file kept elsewhere and
// linked in stays where the player keeps it, even before it first exists:
// the file is then made where the last link points. Each link is read from
// its own folder. nullopt for links that lead round in a circle.
std::optional<std::string> WhereToWrite(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code code;
  fs::path at = PathFromUtf8(path);
  if (!fs::is_symlink(at, code)) return path;
  for (int hops = 0; hops < kMostLinksFollowed && fs::is_symlink(at, code); ++hops) {
    const fs::path next = fs::read_symlink(at, code);
    if (code) return std::nullopt;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  if (fs::is_symlink(at, code)) return std::nullopt;
  const fs::path real = fs::weakly_canonical(at, code);
  return Utf8FromPath(code ? at : real);
}

}  // namespace

std::string WhyNotReplaceable(const std::string& path) {
  if (std::string why = WhyNotRegularFile(path); !why.empty()) return why;
  return PlayerMayWrite(path) ? std::string() : "read-only";
}

namespace {

// The contents into a temporary file beside path, forced to disk: the part
// of a safe write before its rename. "" or why not.
std::string WriteBeside(FileReplacement& file, const std::string& path, std::string_view contents) {
  // "settings.ini.tmp-XXXXXX": which file it was for shows in its name.
  const std::string namePrefix = Utf8FromPath(PathFromUtf8(path).filename()) + ".tmp-";
  std::string why;
  if (!file.Begin(path, namePrefix, why)) {
    return "cannot create a temporary file beside " + path + ": " + why;
  }
  if (!file.Write(contents, why) || !file.Finish(why)) {
    return "cannot write " + file.temporaryPath() + ": " + why;
  }
  return "";
}

}  // namespace

std::string WriteFileAtomically(const std::string& requested, std::string_view contents) {
  const std::optional<std::string> end = WhereToWrite(requested);
  if (!end) return "cannot replace " + requested + ": its links lead round in a circle";
  const std::string& path = *end;
  if (const std::string why = WhyNotReplaceable(requested); !why.empty()) {
    return "cannot replace " + requested + ": " + why;
  }
  FileReplacement file;
  if (std::string failed = WriteBeside(file, path, contents); !failed.empty()) return failed;
  std::string why;
  if (!file.Commit(why)) return "cannot replace " + path + ": " + why;
  return "";
}

std::string WriteNewFileAtomically(const std::string& path, std::string_view contents,
                                   bool& taken) {
  taken = false;
  FileReplacement file;
  if (std::string failed = WriteBeside(file, path, contents); !failed.empty()) return failed;
  std::string why;
  if (!file.CommitOntoNothing(taken, why) && !taken) return "cannot write " + path + ": " + why;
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
