// The file of a session record: NAME.partial grows as the session goes and
// becomes NAME when it ends. A record never takes the place of anything:
// its .partial is made new, and the record's name is one that is free, except
// the name the player gives (--record PATH), which may replace a regular file
// but never a link, a device or a folder. While the session writes its
// .partial it holds the file's lock (base/system.h), which tells another copy
// of the game that the record is alive.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace sr {

// The per-user records folder with a trailing slash, "" when there is no
// home: $XDG_DATA_HOME/scroll-runner/records/ (default
// ~/.local/share/scroll-runner/records/), the preference folder on Windows.
std::string RecordsFolder();
// The player's own stage files, beside the records folder: stages/ there
// ($XDG_DATA_HOME/scroll-runner/stages/); "" when there is no such folder.
std::string PlayerStagesFolder();

// The best run is kept in the records folder under this name; it is no
// session's record and tidying leaves it alone.
inline constexpr char kBestRecordName[] = "best.keys";
// Every best run's name starts so: best.keys for the built-in first stage,
// best-HASH.keys for any other (record/best_run.h).
inline constexpr char kBestRecordPrefix[] = "best";

// A record being written has this after its name.
inline constexpr char kPartialEnding[] = ".partial";

// "YYYYMMDD-HHMMSS" and "YYYY-MM-DDTHH:MM:SSZ" for a time in UTC.
std::string RecordFileStamp(long long unixSeconds);
std::string RecordHeaderStamp(long long unixSeconds);

// The names a record may take, by number from 1.
using RecordNames = std::function<std::string(std::size_t n)>;
// STAMP.keys, STAMP-2.keys, STAMP-3.keys... in folder.
RecordNames StampedRecordNames(const std::string& folder, const std::string& stamp);
// The first of names(first), names(first + 1)... where neither the record nor
// its .partial is, as a file, a link or anything else.
std::string FreeRecordPath(const RecordNames& names, std::size_t first);
std::string FreeRecordPath(const std::string& folder, const std::string& stamp);

// A record being written: appended to as the session goes, renamed from
// PATH.partial to PATH by Finish. Every failure is kept in error(); after one
// the file is abandoned (what was written stays as the .partial) and later
// calls do nothing.
class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // The record the player named: refused when path is a link, a device, a
  // folder or anything but a regular file, or when path.partial exists.
  // Finish renames onto path (a regular file there is replaced then, and
  // only then).
  bool OpenNamed(const std::string& path);
  // The first free name from names(first) on (see FreeRecordPath); Finish
  // takes the next free one if another has appeared there meanwhile.
  bool OpenFree(const RecordNames& names, std::size_t first);
  // Writes to the system; the text should end with a line feed.
  bool Append(std::string_view text);
  // Forces the file to disk and gives it its record name.
  bool Finish();

  bool open() const { return fd_ >= 0; }
  // The record's name: after Finish, the name it has.
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  bool MakeFolder(const std::string& path);
  // Creates path's .partial and takes its lock; taken when the name is
  // someone else's.
  bool Create(const std::string& path, bool& taken);
  bool Rename(const std::string& partial);
  void Fail(const std::string& what);

  int fd_ = -1;
  std::string path_;
  std::string error_;
  bool named_ = false;
  RecordNames names_;
  std::size_t number_ = 0;
};

}  // namespace sr
