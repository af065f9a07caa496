// A session record's text read line by line (record/record_format.h): its key
// lines, its check lines and how it says it ended, or why it is no record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/key_script.h"

namespace sr {

struct RecordCheck {
  std::uint64_t pass = 0;
  std::string line;  // as written, with its line feed
};

// A record's text, read but not yet played.
struct RecordText {
  ParsedScript script;
  std::vector<RecordCheck> checks;
  std::optional<std::string> result;  // "clear P", "over P" or "none"
  std::optional<std::uint64_t> passes;
  std::string problem;  // why the text is no record; "" when it is one
};

// A text whose first line is not the header is no record. A bad key line
// anywhere is the problem named, else the first malformed record line. When
// a record says its passes or result more than once, the last one counts.
RecordText ReadRecord(std::string_view text);

// Whether the record's result line names a GAME CLEAR.
bool SaysClear(const RecordText& record);

}  // namespace sr
