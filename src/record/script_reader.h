// Reads a key script a line at a time while it plays, so that the memory the
// tool needs does not grow with the script: a line is at most kMaxLineBytes
// and nothing else of the script is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/key_script.h"

namespace sr {

// Where the script's bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to size bytes into buffer; got = 0 at the end. False when reading
  // failed; the source knows why.
  virtual bool Read(char* buffer, std::size_t size, std::size_t& got) = 0;
};

// Bytes held in memory, handed out at most chunk bytes at a time so that
// tests can put line ends and long lines across reads.
class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string_view text,
                        std::size_t chunk = std::numeric_limits<std::size_t>::max())
      : text_(text), chunk_(chunk == 0 ? 1 : chunk) {}
  bool Read(char* buffer, std::size_t size, std::size_t& got) override;

 private:
  std::string_view text_;
  std::size_t chunk_;
};

// One line of a script as it was read.
struct ReadLine {
  std::uint64_t number = 0;  // counting from 1
  // The line without its line end (LF or CR LF) and without a byte-order
  // mark skipped at the start; valid until the next read.
  std::string_view text;
  std::optional<ScriptLine> passes;  // when it is a key line
};

// Lines end at LF; a CR just before it belongs to the line end. A UTF-8
// byte-order mark at the very start of the script is skipped (editors on
// Windows write one); anywhere else it is text like any other.
class KeyScriptReader {
 public:
  explicit KeyScriptReader(ByteSource& source);

  // The next line that holds passes; nullopt at the end of the script, at an
  // error in it (error()) or when the source failed (readFailed()).
  std::optional<ScriptLine> Next();
  // The next line whatever it holds (comments and blank lines too); false
  // where Next gives nullopt.
  bool NextLine(ReadLine& line);
  // The next line without its line end, not parsed: for readers that look
  // for other lines than key lines in a script already checked. Valid until
  // the next read.
  bool NextText(std::string_view& line);

  const std::optional<ScriptError>& error() const { return error_; }
  bool readFailed() const { return readFailed_; }
  // Whether the script started with a byte-order mark.
  bool skippedByteOrderMark() const { return skippedByteOrderMark_; }

 private:
  bool Refill();
  void SkipByteOrderMark();
  // Records the error for the current line, quoting its start; false.
  bool FailTooLong(std::string_view start);

  ByteSource& source_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // unread bytes are buffer_[begin_, end_)
  std::size_t end_ = 0;
  std::string pieces_;  // a line that spans reads
  std::uint64_t lineNumber_ = 0;
  bool atStart_ = true;
  bool skippedByteOrderMark_ = false;
  bool atEnd_ = false;
  bool readFailed_ = false;
  std::optional<ScriptError> error_;
};

struct ParsedScript {
  std::vector<ScriptLine> lines;  // only lines that hold passes
  std::optional<ScriptError> error;
};

// A whole script held in memory, read the way the tool reads a file
// (KeyScriptReader); for tests and the fuzzer.
ParsedScript ParseKeyScript(std::string_view text);

}  // namespace sr
