/*
 * Writes a session's record as a growing .partial file that gets its final name at the end, and
 * thins out the folder where records gather. FreeRecordPath picks a name, and RecordFile opens,
 * appends and finishes under it. A .partial left behind is closed as a record or removed by
 * TidyRecordsFolder. Tidying has to come before the session's own Open, since it takes every
 * .partial it finds for a dead session's. SaveBestRecord and FreeRecordPath join names by plain
 * concatenation, so their folder must end in a slash.
 */
#include "kit/player/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "kit/player/file_replacement.h"
#include "kit/player/safe_file.h"
#include "kit/player/settings/settings_file.h"
#include "kit/player/utf8_path.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

constexpr char kPartial[] = ".partial";
constexpr char kKeys[] = ".keys";

#ifndef _WIN32
std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}
#endif

std::tm UtcOf(long long unixSeconds) {
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &time);
#else
  gmtime_r(&time, &utc);
#endif
  return utc;
}

std::string Stamp(long long unixSeconds, const char* format) {
  const std::tm utc = UtcOf(unixSeconds);
  char text[32];
  // strftime returns the length without the ending NUL, or 0 when the text does not fit, which
  // would give an empty string. The longer stamp takes 20 of the 32 characters.
  return std::string(text, std::strftime(text, sizeof text, format, &utc));
}

// A killed session's record: its whole lines, closed as a record.
std::string KeepPartial(const fs::path& partial, const RecordQuestions& records) {
  const std::string name = Utf8FromPath(partial);
  const ReadResult read = ReadFileStart(name, records.maxBytes);
  std::error_code code;
  if (!read.text) return "cannot read " + name + ": " + read.error;
  // Drops a last line that was cut short. With no line feed at all, rfind gives npos and npos + 1
  // wraps to 0, so the text is empty.
  std::string text = read.text->substr(0, read.text->rfind('\n') + 1);
  if (!records.holdsPasses(text)) {
    fs::remove(partial, code);
    return code ? "cannot remove " + name + ": " + code.message() : "";
  }
  const std::string keys = name.substr(0, name.size() - (sizeof kPartial - 1));
  if (fs::exists(PathFromUtf8(keys), code)) return "left " + name + " alone: " + keys + " exists";
  // The .partial is removed only after the record is written, so a failed write leaves it in
  // place.
  std::string error = WriteFileAtomically(keys, text + records.closingLines(text));
  if (!error.empty()) return error;
  fs::remove(partial, code);
  return code ? "cannot remove " + name + ": " + code.message() : "";
}

bool ReachedClear(const fs::path& record, const RecordQuestions& records) {
  const ReadResult read = ReadFileStart(Utf8FromPath(record), records.maxBytes);
  return read.text && records.reachedClear(*read.text);
}

}  // namespace

std::string RecordsFolder() {
#ifdef _WIN32
  const std::string folder = SettingsFolder();
  return folder.empty() ? folder : folder + "records/";
#else
  // Only absolute paths count, as the XDG rules say.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return WithSlash(data) + "scroll-runner/records/";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return WithSlash(home) + ".local/share/scroll-runner/records/";
  }
  return {};
#endif
}

std::string RecordFileStamp(long long unixSeconds) { return Stamp(unixSeconds, "%Y%m%d-%H%M%S"); }

std::string RecordHeaderStamp(long long unixSeconds) {
  return Stamp(unixSeconds, "%Y-%m-%dT%H:%M:%SZ");
}

std::string TidyRecordsFolder(const std::string& folder, std::size_t keep,
                              const RecordQuestions& records) {
  std::error_code code;
  std::string problems;
  auto note = [&problems](const std::string& problem) {
    if (!problem.empty()) problems += problem + "\n";
  };
  // Collected before any is handled: KeepPartial adds and removes entries, and a directory
  // iterator need not show such changes consistently.
  std::vector<fs::path> partials;
  for (fs::directory_iterator it(PathFromUtf8(folder), code), end; !code && it != end;
       it.increment(code)) {
    if (it->path().extension() == kPartial) partials.push_back(it->path());
  }
  for (const fs::path& partial : partials) note(KeepPartial(partial, records));

  // Scanned again so that records just made from a .partial count too.
  std::vector<fs::path> kept;
  for (fs::directory_iterator it(PathFromUtf8(folder), code), end; !code && it != end;
       it.increment(code)) {
    if (it->path().extension() == kKeys && it->path().filename() != kBestRecordName) {
      kept.push_back(it->path());
    }
  }
  if (kept.size() <= keep) return problems;
  // Named by their start time: the name order is the age order.
  std::sort(kept.begin(), kept.end());
  // With 12 records and keep 10, i takes 0 and 1. A record that reached the clear is passed over
  // and no newer one goes in its place, so more than keep can remain.
  for (std::size_t i = 0; i + keep < kept.size(); ++i) {
    if (ReachedClear(kept[i], records)) continue;
    fs::remove(kept[i], code);
    if (code) note("cannot remove " + Utf8FromPath(kept[i]) + ": " + code.message());
  }
  return problems;
}

std::string SaveBestRecord(const std::string& folder, std::string_view text) {
  std::error_code code;
  fs::create_directories(PathFromUtf8(folder), code);
  if (code) return "cannot make the folder " + folder + ": " + code.message();
  return WriteFileAtomically(folder + kBestRecordName, text);
}

std::string FreeRecordPath(const std::string& folder, const std::string& stamp) {
  std::error_code code;
  for (int n = 1;; ++n) {
    const std::string base = folder + stamp + (n == 1 ? "" : "-" + std::to_string(n));
    std::string path = base + kKeys;
    // The .partial is checked too, because Open would empty one already there.
    if (!fs::exists(PathFromUtf8(path), code) && !fs::exists(PathFromUtf8(path + kPartial), code))
      return path;
  }
}

bool RecordFile::Open(const std::string& path) {
  path_ = path;
  std::error_code code;
  const fs::path target = PathFromUtf8(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), code);
  if (code) {
    Fail("cannot make the folder " + Utf8FromPath(target.parent_path()) + ": " + code.message());
    return false;
  }
  stream_.open(PathFromUtf8(path + kPartial), std::ios::binary | std::ios::trunc);
  if (!stream_.is_open()) {
    Fail("cannot create " + path + kPartial);
    return false;
  }
  return true;
}

bool RecordFile::Append(std::string_view text) {
  if (!open()) return false;
  // Cleared so that an older error is not given as the reason for this write.
  errno = 0;
  stream_.write(text.data(), static_cast<std::streamsize>(text.size()));
  stream_.flush();
  if (!stream_) {
    Fail("cannot write " + path_ + kPartial +
         (errno != 0 ? ": " + std::string(std::strerror(errno)) : ""));
  }
  return open();
}

bool RecordFile::Finish() {
  if (!open()) return false;
  // Closing writes out what is still buffered and sets the fail state if that fails, so the check
  // has to follow it. From here open() is false, and a second Finish returns false.
  stream_.close();
  if (!stream_) {
    Fail("cannot write " + path_ + kPartial);
    return false;
  }
  std::string why;
  if (RenameOver(path_ + kPartial, path_, why)) return true;
  Fail("cannot rename " + path_ + kPartial + ": " + why);
  return false;
}

// Closing the stream is what stops later Append and Finish calls, since both begin by asking
// open(). The .partial stays on disk, where a later tidying can find it.
void RecordFile::Fail(const std::string& what) {
  error_ = what;
  if (stream_.is_open()) stream_.close();
}

}  // namespace kit
