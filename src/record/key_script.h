// Key scripts: which keys are held for how many passes, one line per run of
// identical passes. Parsing is a pure function of the text so that it can be
// tested and fuzzed without touching files.
//
//   # comment to the end of the line
//   120                  idle for 120 passes
//   1 enter              Enter held for one pass
//   40 right space       Right and Space held together for 40 passes
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/record_format.h"

namespace sr {

inline constexpr std::uint64_t kMaxLineCount = 1'000'000'000;

// Longest line, without its line end. A real line is a few dozen bytes; the
// limit keeps a script that is not text (say /dev/zero) from filling memory.
inline constexpr std::size_t kMaxLineBytes = 4096;

struct ScriptLine {
  std::uint64_t count = 0;  // passes, 1 .. kMaxLineCount
  KeyMask keys = 0;
  std::uint64_t lineNumber = 0;  // where it came from, counting from 1
};

struct ScriptError {
  std::uint64_t lineNumber = 0;
  std::string text;  // the offending bytes, as found
  std::string message;
};

// One line without its line end: passes, nothing (blank or comment) or an
// error.
struct LineParse {
  std::optional<ScriptLine> line;
  std::optional<ScriptError> error;
};

LineParse ParseScriptLine(std::string_view line, std::uint64_t lineNumber);

}  // namespace sr
