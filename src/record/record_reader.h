// A session record (record_format.h) read a line at a time: each line comes
// as what it is, and nothing of the record is kept but the current line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record/key_script.h"
#include "record/record_format.h"
#include "record/script_reader.h"

namespace sr {

struct RecordLine {
  enum class Kind { Keys, Check, Passes, Result };
  Kind kind = Kind::Keys;
  std::uint64_t lineNumber = 0;
  ScriptLine keys;          // Keys
  std::uint64_t value = 0;  // Check: its pass; Passes: the count
  std::uint64_t hash = 0;   // Check
  std::string_view words;   // Result; valid until the next read
};

// Lines CR LF end are read as lines that LF ends. The header must come
// first; other comments are passed over.
class RecordReader {
 public:
  explicit RecordReader(ByteSource& source) : reader_(source) {}

  // The next key, check, passes or result line; false at the end, at the
  // first line of a text that is no record, at a bad key line, or when the
  // source failed (readFailed()).
  bool Next(RecordLine& line);
  // Once Next gave false: why the text is no record, "" when it is one. A
  // bad key line anywhere is named, else the first malformed record line,
  // whose line is passed over.
  const std::string& problem() const { return problem_; }
  bool readFailed() const { return reader_.readFailed(); }
  // The slowest game speed its "# assist speed" lines named so far, in
  // percent; kFullSpeed when none did.
  int slowestSpeed() const { return slowestSpeed_; }

 private:
  // Ends the reading with this problem; false.
  bool Stop(std::string problem);

  KeyScriptReader reader_;
  bool headerRead_ = false;
  bool done_ = false;
  std::uint64_t lastCheck_ = 0;
  int slowestSpeed_ = kFullSpeed;
  std::string malformed_;
  std::string problem_;
};

// A record read to its end without playing it.
struct RecordSummary {
  std::string problem;  // why it is no record; "" when it is one
  bool readFailed = false;
  std::uint64_t keyLines = 0;
  std::uint64_t checks = 0;
  std::optional<std::uint64_t> passes;  // the last "# passes" line's
  std::optional<std::string> result;    // the last "# result" line's words
  // The first key line that runs more than kUnvouchedPasses past the last
  // check line before it, and why, as "line N: ...".
  std::optional<std::string> unvouched;
  // The slowest game speed the record says any of its passes was played at,
  // in percent: below kFullSpeed it never becomes the best run.
  int slowestSpeed = kFullSpeed;
};

RecordSummary SummarizeRecord(ByteSource& source);

// Whether the summary's result line names a GAME CLEAR.
bool SaysClear(const RecordSummary& record);

// The check lines of a record that reads without a problem
// (SummarizeRecord), in order, for comparing each as its pass comes.
class CheckCursor {
 public:
  explicit CheckCursor(ByteSource& source) : reader_(source) { Advance(); }
  bool HasCheck() const { return pass_ != 0; }
  std::uint64_t pass() const { return pass_; }
  std::uint64_t hash() const { return hash_; }
  void Advance();

 private:
  KeyScriptReader reader_;
  std::uint64_t pass_ = 0;
  std::uint64_t hash_ = 0;
};

// ---- Questions about a record asked without reading it as one.

// Whether it has a key line with its line feed, as the game writes them: the
// pass count first.
bool HasWholeKeyLine(ByteSource& source);
bool HasWholeKeyLine(std::string_view text);
// Whether a line after the first says GAME CLEAR.
bool SaysReachedClear(ByteSource& source);
bool SaysReachedClear(std::string_view text);
// Whether a line says the record is a practice session's ("# practice from").
bool SaysPractice(ByteSource& source);
// The record's practice line, read from the lines before its first key line
// (where a session writes it); nullopt when there is none.
std::optional<PracticeFrom> PracticeLineOf(ByteSource& source);
// The record's stage line, read likewise; nullopt when it has none (a record
// of the built-in first stage).
std::optional<RecordStage> StageLineOf(ByteSource& source);

}  // namespace sr
