// A small session record held in memory, read into its lines: for tests and
// tools that make records on the spot. The game and the replay tool read
// records from their files a line at a time (record_reader.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/key_script.h"
#include "record/record_reader.h"
#include "record/script_reader.h"

namespace sr {

struct RecordCheck {
  std::uint64_t pass = 0;
  std::string line;  // as the game writes it, with its line feed
};

// A record's text, read but not yet played.
struct RecordText {
  ParsedScript script;
  std::vector<RecordCheck> checks;
  std::optional<std::string> result;  // "clear P", "over P" or "none"
  std::optional<std::uint64_t> passes;
  std::string problem;  // why the text is no record; "" when it is one
};

// Read as RecordReader reads it. When a record says its passes or result
// more than once, the last one counts.
RecordText ReadRecord(std::string_view text);

// Whether the record's result line names a GAME CLEAR.
bool SaysClear(const RecordText& record);

}  // namespace sr
