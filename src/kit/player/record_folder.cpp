#include "kit/player/record_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "kit/player/file_lock.h"
#include "kit/player/file_replacement.h"
#include "kit/player/new_file.h"
#include "kit/player/readable_file.h"
#include "kit/player/record_file.h"
#include "kit/player/utf8_path.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

constexpr char kKeys[] = ".keys";

std::string Removed(const std::string& name) {
  std::error_code code;
  fs::remove(PathFromUtf8(name), code);
  return code ? "cannot remove " + name + ": " + code.message() : "";
}

// Removes the .partial whose lock file holds. Windows removes no open file:
// there the lock goes a moment before.
std::string RemoveHeld(ReadableFile& file, const std::string& name) {
#ifdef _WIN32
  file = ReadableFile();
#endif
  std::string problem = Removed(name);
  file = ReadableFile();
  return problem;
}

// A killed session's record: its whole lines, closed as a record.
std::string KeepPartial(const std::string& name, const RecordQuestions& records) {
  ReadableFile file = OpenReadableFile(name);
  if (!file) return file.missing() ? "" : name + ": " + file.why() + "; left alone";
  std::string why;
  switch (TryLockFile(file.fd(), why)) {
    case FileLock::Taken:
      break;
    case FileLock::HeldElsewhere:
      return "";  // a running game's record
    case FileLock::NotAvailable:
      return "cannot tell whether a game is writing " + name + " (" + why + "); left alone";
  }
  // Another start may have closed it meanwhile, between our open and lock.
  if (!NamesOpenFile(file.fd(), name)) return "";
  // Its game may have written more before it ended, after the file was opened.
  const PartialRecord partial = records.closePartial(file.fd(), file.CurrentSize());
  if (!partial.problem.empty()) return name + ": " + partial.problem + "; left alone";
  if (!partial.keep) return RemoveHeld(file, name);
  const std::string keys = name.substr(0, name.size() - (sizeof kPartialEnding - 1));
  bool taken = false;
  std::string error =
      CopyToFile(file.fd(), partial.keptBytes, partial.closingLines, keys, false, taken);
  if (taken) return "left " + name + " alone: " + keys + " exists";
  if (!error.empty()) return error;
  return RemoveHeld(file, name);
}

bool ReachedClear(const fs::path& record, const RecordQuestions& records) {
  const ReadableFile file = OpenReadableFile(Utf8FromPath(record));
  return file && records.reachedClear(file.fd(), file.size());
}

// The entries of folder with this ending, links and all.
std::vector<fs::path> Entries(const std::string& folder, std::string_view ending) {
  std::vector<fs::path> found;
  std::error_code code;
  for (fs::directory_iterator it(PathFromUtf8(folder), code), end; !code && it != end;
       it.increment(code)) {
    if (it->path().extension() == ending) found.push_back(it->path());
  }
  return found;
}

}  // namespace

std::string TidyRecordsFolder(const std::string& folder, std::size_t keep,
                              const RecordQuestions& records) {
  std::string problems;
  auto note = [&problems](const std::string& problem) {
    if (!problem.empty()) problems += problem + "\n";
  };
  for (const fs::path& partial : Entries(folder, kPartialEnding)) {
    note(KeepPartial(Utf8FromPath(partial), records));
  }

  std::vector<fs::path> kept;
  for (const fs::path& record : Entries(folder, kKeys)) {
    if (record.filename() != kBestRecordName && LookAtPath(Utf8FromPath(record)).regular) {
      kept.push_back(record);
    }
  }
  if (kept.size() <= keep) return problems;
  // Named by their start time: the name order is the age order.
  std::sort(kept.begin(), kept.end());
  for (std::size_t i = 0; i + keep < kept.size(); ++i) {
    if (!ReachedClear(kept[i], records)) note(Removed(Utf8FromPath(kept[i])));
  }
  return problems;
}

std::string SaveBestRecord(const std::string& folder, int fd, std::uint64_t size) {
  std::error_code code;
  fs::create_directories(PathFromUtf8(folder), code);
  if (code) return "cannot make the folder " + folder + ": " + code.message();
  const std::string best = folder + kBestRecordName;
  if (const PathEntry there = LookAtPath(best); there.exists && !there.regular) {
    return best + " is " + there.kind + ", not a file the game replaces";
  }
  bool taken = false;
  return CopyToFile(fd, size, "", best, true, taken);
}

}  // namespace kit
