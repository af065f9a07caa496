// scroll-runner-share-check: what copies sharing a folder rely on, on the
// system's own files and locks, for the Wine test as on Linux (Windows has
// no test framework here): a shared lock keeps a second holder out until the
// first lets go; a folder's lock lives in that folder (as a file of its own
// where folders take no lock) and leaves nothing beside it; and the replay
// tool's sweep removes the temporary file a stopped run left, never one that
// a run is writing, nor a fresh one.
// Prints what failed and exits 1, or "share check: ok" and exits 0.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "base/readable_file.h"
#include "base/shared_lock.h"
#include "base/system.h"
#include "base/utf8_path.h"
#include "tools/replay/output_file.h"
#include "tools/replay/stale_temporaries.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

int failures = 0;

void Expect(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "share check: %s\n", what.c_str());
  ++failures;
}

std::size_t Count(const fs::path& folder) {
  std::size_t count = 0;
  std::error_code code;
  for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
    ++count;
  }
  return count;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  out.close();
  Expect(static_cast<bool>(out), "cannot write " + base::Utf8FromPath(path));
}

void Age(const fs::path& path) {
  std::error_code code;
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(5), code);
  Expect(!code, "cannot age " + base::Utf8FromPath(path) + ": " + code.message());
}

void CheckFileLock(const fs::path& folder) {
  const std::string path = base::Utf8FromPath(folder / "best.lock");
  {
    const base::SharedLock first(path, milliseconds(0));
    Expect(first.held(), "the first holder has no lock: " + first.why());
    const base::SharedLock second(path, milliseconds(60));
    Expect(!second.held(), "a second holder took the lock the first holds");
    Expect(second.why().find("another copy of the game held") != std::string::npos,
           "a second holder was told: " + second.why());
  }
  const base::SharedLock after(path, milliseconds(0));
  Expect(after.held(), "the lock was not free once its holder let go: " + after.why());
}

void CheckFolderLock(const fs::path& parent) {
  const fs::path folder = parent / "settings folder";
  fs::create_directories(folder);
  const std::size_t beside = Count(parent);
  {
    const base::SharedLock first =
        base::SharedLock::OnFolder(base::Utf8FromPath(folder), milliseconds(0));
    Expect(first.held(), "no lock on the folder: " + first.why());
    const base::SharedLock second =
        base::SharedLock::OnFolder(base::Utf8FromPath(folder), milliseconds(60));
    Expect(!second.held(), "a second holder took the folder's lock");
  }
  Expect(Count(parent) == beside, "the folder's lock left a file beside the folder");
  Expect(Count(folder) == (base::FoldersTakeLocks() ? 0U : 1U),
         "the folder holds " + std::to_string(Count(folder)) + " files after its lock");
  const base::SharedLock after =
      base::SharedLock::OnFolder(base::Utf8FromPath(folder), milliseconds(0));
  Expect(after.held(), "the folder's lock was not free once let go: " + after.why());
}

void CheckSweep(const fs::path& parent) {
  const fs::path folder = parent / "outputs";
  fs::create_directories(folder);
  const std::string prefix = replay::kTemporaryPrefix;
  const fs::path stopped = folder / (prefix + "stopped");
  const fs::path fresh = folder / (prefix + "fresh");
  WriteFile(stopped, "a run that was stopped");
  Age(stopped);
  WriteFile(fresh, "a run that has only begun");

  // A run writing its output now, as the tool writes one.
  const std::string target = base::Utf8FromPath(folder / "run.trace");
  base::PathInfo info;
  std::string why;
  Expect(base::Examine(target, info, why), "cannot examine " + target + ": " + why);
  std::string error;
  const auto running = replay::OutputFile::Open(target, -1, info, error);
  Expect(running != nullptr, "cannot begin an output: " + error);
  if (running == nullptr) return;
  running->buffer() = "half a trace";
  fs::path writing;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = base::Utf8FromPath(entry.path().filename());
    if (name.rfind(prefix, 0) == 0 && entry.path() != stopped && entry.path() != fresh) {
      writing = entry.path();
    }
  }
  Expect(!writing.empty(), "the running output has no temporary file");
  Expect(!fs::exists(stopped), "beginning an output kept the file a stopped run left");
  Age(writing);
  WriteFile(stopped, "another run that was stopped");
  Age(stopped);

  const std::string own = base::Utf8FromPath(folder / (prefix + "own"));
  Expect(replay::RemoveStaleTemporaries(own, prefix) == 1, "the sweep removed other than one file");
  Expect(!fs::exists(stopped), "the sweep kept the file a stopped run left");
  Expect(fs::exists(fresh), "the sweep removed a file made moments ago");
  Expect(fs::exists(writing), "the sweep removed the file a run is writing");
  Expect(running->Finish() && running->Commit(), "the running output failed: " + running->error());
  Expect(fs::exists(folder / "run.trace"), "the running output was not renamed into place");
}

}  // namespace

int main() {
  std::error_code code;
  const fs::path folder = fs::temp_directory_path(code) / fs::path(u8"share-check-\u5171\u6709");
  fs::remove_all(folder, code);
  fs::create_directories(folder, code);
  if (code) {
    std::fprintf(stderr, "share check: cannot make a folder: %s\n", code.message().c_str());
    return 1;
  }
  CheckFileLock(folder);
  CheckFolderLock(folder);
  CheckSweep(folder);
  fs::remove_all(folder, code);
  if (failures > 0) return 1;
  std::puts("share check: ok");
  return 0;
}
