// The replay tool's call log, read for the floor program: "pass N" starts a
// pass, then one line per drawing call in the order the game made them:
//   image X Y FILE
//   text X Y RRGGBB TEXT
//   box X1 Y1 X2 Y2 RRGGBB     (or AARRGGBB; six digits are opaque)
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace floor_program {

struct Call {
  enum class Kind { Image, Text, Box };
  Kind kind = Kind::Box;
  int x = 0, y = 0, x2 = 0, y2 = 0;
  std::uint32_t argb = 0xFF000000u;
  std::string name;  // the image's file or the text
};

struct Pass {
  long long number = 0;
  std::vector<Call> calls;
};

// Reads passes one at a time, so the first can be drawn before the rest of
// the log is read.
class CallLogReader {
 public:
  explicit CallLogReader(std::istream& in) : in_(in) {}

  // The next whole pass; nullopt at the end of the log. A line that is no
  // call sets `error` (file line and text) and ends the reading.
  std::optional<Pass> Next(std::string& error);

 private:
  std::istream& in_;
  std::optional<long long> pending_;  // the "pass N" line read past the last pass
  long long line_ = 0;
};

// One call line; nullopt when it is none of the three.
std::optional<Call> ParseCall(const std::string& line);

}  // namespace floor_program
