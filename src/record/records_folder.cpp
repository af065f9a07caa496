#include "record/records_folder.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "base/new_file.h"
#include "base/readable_file.h"
#include "base/system.h"
#include "base/utf8_path.h"
#include "record/record_bytes.h"
#include "record/record_check.h"
#include "record/record_file.h"
#include "record/record_format.h"
#include "record/record_reader.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

constexpr char kKeys[] = ".keys";

std::string Removed(const std::string& name) {
  std::error_code code;
  fs::remove(base::PathFromUtf8(name), code);
  return code ? "cannot remove " + name + ": " + code.message() : "";
}

// Removes the .partial whose lock file holds, the lock going a moment before
// where the system removes no open file.
std::string RemoveHeld(base::ReadableFile& file, const std::string& name) {
  if (!base::OpenFilesMayBeRenamedOrRemoved()) file = base::ReadableFile();
  std::string problem = Removed(name);
  file = base::ReadableFile();
  return problem;
}

// A killed session's record: its whole lines, closed as a record.
std::string KeepPartial(const std::string& name) {
  base::ReadableFile file = base::OpenReadableFile(name);
  if (!file) return file.missing() ? "" : name + ": " + file.why() + "; left alone";
  std::string why;
  switch (base::TryLockFile(file.fd(), why)) {
    case base::FileLock::Taken:
      break;
    case base::FileLock::HeldElsewhere:
      return "";  // a running game's record
    case base::FileLock::NotAvailable:
      return "cannot tell whether a game is writing " + name + " (" + why + "); left alone";
  }
  // Another start may have closed it meanwhile, between our open and lock.
  if (!base::NamesOpenFile(file.fd(), name)) return "";
  // Its game may have written more before it ended, after the file was opened.
  const PartialRecord partial = ClosePartialRecord(file.fd(), file.CurrentSize());
  if (!partial.problem.empty()) return name + ": " + partial.problem + "; left alone";
  if (!partial.keep) return RemoveHeld(file, name);
  const std::string keys = name.substr(0, name.size() - (sizeof kPartialEnding - 1));
  bool taken = false;
  std::string error =
      base::CopyToFile(file.fd(), partial.keptBytes, partial.closingLines, keys, false, taken);
  if (taken) return "left " + name + " alone: " + keys + " exists";
  if (!error.empty()) return error;
  return RemoveHeld(file, name);
}

bool ReachedClear(const fs::path& record) {
  const base::ReadableFile file = base::OpenReadableFile(base::Utf8FromPath(record));
  // A record is read up to the limit, as anywhere else.
  return file && SaysReachedClear(
                     *FileBytes(file.fd(), std::min<std::uint64_t>(file.size(), kMaxRecordBytes))
                          .FromStart());
}

// The entries of folder with this ending, links and all, at most `most`;
// more tells whether there were others.
std::vector<fs::path> Entries(const std::string& folder, std::string_view ending, std::size_t most,
                              bool& more) {
  std::vector<fs::path> found;
  std::error_code code;
  more = false;
  for (fs::directory_iterator it(base::PathFromUtf8(folder), code), end; !code && it != end;
       it.increment(code)) {
    if (it->path().extension() != ending) continue;
    if (found.size() == most) {
      more = true;
      break;
    }
    found.push_back(it->path());
  }
  return found;
}

std::vector<fs::path> Entries(const std::string& folder, std::string_view ending) {
  bool more = false;
  return Entries(folder, ending, std::numeric_limits<std::size_t>::max(), more);
}

}  // namespace

PartialRecord ClosePartialRecord(int fd, std::uint64_t size) {
  PartialRecord partial;
  std::string why;
  if (!WholeLinesLength(fd, size, partial.keptBytes, why)) {
    partial.problem = "cannot read it: " + why;
    return partial;
  }
  const FileBytes whole(fd, partial.keptBytes);
  partial.keep = HasWholeKeyLine(*whole.FromStart());
  if (partial.keep) {
    partial.closingLines = partial.keptBytes > kMaxRecordBytes
                               ? ResultLine(ResultWords(SessionEnd::None, 0))
                               : ClosingLines(whole);
  }
  // A read that failed tells nothing: the file stays as it is.
  if (!whole.ReadError().empty()) partial.problem = "cannot read it: " + whole.ReadError();
  return partial;
}

std::string TidyRecordsFolder(const std::string& folder, std::size_t keep,
                              const TidyBounds& bounds) {
  std::string problems;
  auto note = [&problems](const std::string& problem) {
    if (!problem.empty()) problems += problem + "\n";
  };
  const auto goOn = [&bounds] { return !bounds.goOn || bounds.goOn(); };
  const auto stopped = [&](std::size_t done) {
    note("tidied " + std::to_string(done) + " killed sessions' records in " + folder +
         " for now; the rest at the next start");
    return problems;
  };
  bool more = false;
  const std::vector<fs::path> partials = Entries(folder, kPartialEnding, bounds.maxPartials, more);
  for (std::size_t done = 0; done < partials.size(); ++done) {
    if (!goOn()) return stopped(done);
    note(KeepPartial(base::Utf8FromPath(partials[done])));
  }
  if (more) return stopped(partials.size());

  std::vector<fs::path> kept;
  for (const fs::path& record : Entries(folder, kKeys)) {
    // The best runs (best.keys, best-HASH.keys) are named apart from the
    // sessions, which are named by their start time.
    if (!base::Utf8FromPath(record.filename()).starts_with(kBestRecordPrefix) &&
        base::LookAtPath(base::Utf8FromPath(record)).regular) {
      kept.push_back(record);
    }
  }
  if (kept.size() <= keep) return problems;
  // Named by their start time: the name order is the age order.
  std::sort(kept.begin(), kept.end());
  for (std::size_t i = 0; i + keep < kept.size() && goOn(); ++i) {
    if (!ReachedClear(kept[i])) note(Removed(base::Utf8FromPath(kept[i])));
  }
  return problems;
}

std::string SaveBestRecord(const std::string& folder, int fd, std::uint64_t size,
                           const std::string& name, std::string_view tail) {
  std::error_code code;
  fs::create_directories(base::PathFromUtf8(folder), code);
  if (code) return "cannot make the folder " + folder + ": " + code.message();
  const std::string best = folder + name;
  if (const base::PathEntry there = base::LookAtPath(best); there.exists && !there.regular) {
    return best + " is " + there.kind + ", not a file the game replaces";
  }
  bool taken = false;
  return base::CopyToFile(fd, size, tail, best, true, taken);
}

}  // namespace sr
