// The files of session records: a .partial file that grows as the session
// goes and becomes the record when it ends, and the folder that keeps them.
#pragma once

#include <cstddef>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace kit {

// The per-user records folder with a trailing slash, "" when there is no
// home: $XDG_DATA_HOME/scroll-runner/records/ (default
// ~/.local/share/scroll-runner/records/), the preference folder on Windows.
std::string RecordsFolder();

// The best run is kept in the records folder under this name; it is no
// session's record and tidying leaves it alone.
inline constexpr char kBestRecordName[] = "best.keys";

// "YYYYMMDD-HHMMSS" and "YYYY-MM-DDTHH:MM:SSZ" for a time in UTC.
std::string RecordFileStamp(long long unixSeconds);
std::string RecordHeaderStamp(long long unixSeconds);

// What tidying the folder asks about a record's text. The records' format is
// not the kit's business: the game's record module answers.
struct RecordQuestions {
  std::size_t maxBytes = 0;  // a longer file is not read
  // Whether a killed session's whole lines hold a pass worth keeping.
  std::function<bool(std::string_view wholeLines)> holdsPasses;
  // The lines that close a killed session's record, given its whole lines.
  std::function<std::string(const std::string& wholeLines)> closingLines;
  // Whether a record reached GAME CLEAR.
  std::function<bool(std::string_view text)> reachedClear;
};

// Tidies the folder before a session: every .partial left by a session that
// was killed becomes a record (its whole lines, then its closing lines) when
// it holds passes, and is removed otherwise; then only the newest `keep`
// records stay, besides every one that reached GAME CLEAR. Returns the
// problems met, one per line.
std::string TidyRecordsFolder(const std::string& folder, std::size_t keep,
                              const RecordQuestions& records);

// Makes the folder if needed and replaces best.keys in it with text, whole
// or not at all. Returns "" or why not.
std::string SaveBestRecord(const std::string& folder, std::string_view text);

// A free record name in folder: STAMP.keys, else STAMP-2.keys, STAMP-3.keys...
std::string FreeRecordPath(const std::string& folder, const std::string& stamp);

// A record being written: appended to as the session goes, renamed from
// PATH.partial to PATH by Finish. Every failure is kept in error(); after one
// the file is abandoned and later calls do nothing.
class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Creates the folder and PATH.partial. False (with error()) when it cannot.
  bool Open(const std::string& path);
  // Writes and flushes to the system; the text should end with a line feed.
  bool Append(std::string_view text);
  // Closes the file and gives it its real name.
  bool Finish();

  bool open() const { return stream_.is_open(); }
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  void Fail(const std::string& what);

  std::ofstream stream_;
  std::string path_;
  std::string error_;
};

}  // namespace kit
