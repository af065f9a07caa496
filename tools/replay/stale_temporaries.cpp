#include "tools/replay/stale_temporaries.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "base/system.h"
#include "base/utf8_path.h"

namespace replay {
namespace {

namespace fs = std::filesystem;

// Longer than a run takes between making its file and locking it.
constexpr auto kUnchangedFor = std::chrono::seconds(10);

bool Unchanged(const fs::path& path) {
  std::error_code code;
  const fs::file_time_type changed = fs::last_write_time(path, code);
  return !code && fs::file_time_type::clock::now() - changed > kUnchangedFor;
}

bool HeldByARun(const base::ReadableFile& file) {
  std::string why;
  return base::TryLockFile(file.fd(), why) != base::FileLock::Taken;
}

}  // namespace

base::ReadableFile HoldTemporary(const std::string& path) {
  // Where the system renames no file another descriptor holds open, and
  // removes no open file either, the run's own writing keeps its file.
  if (!base::OpenFilesMayBeRenamedOrRemoved()) return {};
  base::ReadableFile file = base::OpenReadableFile(path);
  std::string why;
  if (file) base::TryLockFile(file.fd(), why);
  return file;
}

std::size_t RemoveStaleTemporaries(const std::string& own, const std::string& prefix) {
  const fs::path ownPath = base::PathFromUtf8(own);
  fs::path folder = ownPath.parent_path();
  if (folder.empty()) folder = ".";
  std::size_t removed = 0;
  std::error_code code;
  for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
    const fs::path path = it->path();
    const std::string name = base::Utf8FromPath(path.filename());
    if (name.rfind(prefix, 0) != 0 || path.filename() == ownPath.filename()) continue;
    std::error_code kind;
    if (!it->is_regular_file(kind) || it->is_symlink(kind) || !Unchanged(path)) continue;
    base::ReadableFile file = base::OpenReadableFile(base::Utf8FromPath(path));
    if (!file || HeldByARun(file)) continue;
    // Removed while locked, so that no run takes it up meanwhile. Where an
    // open file cannot be removed, it is let go first: there a run writing
    // it still holds it open, and the removal fails.
    if (!base::OpenFilesMayBeRenamedOrRemoved()) file = base::ReadableFile();
    std::error_code gone;
    if (fs::remove(path, gone)) ++removed;
  }
  return removed;
}

}  // namespace replay
