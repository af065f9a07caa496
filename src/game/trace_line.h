// One pass of the game as a line of text: the replay tool's --trace output,
// and what a session record's check lines hash.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

#include "game/game.h"

namespace sr {

template <typename Int>
void AppendInt(std::string& out, Int value) {
  // Written in place: a copy from a buffer costs more than the digits.
  const std::size_t start = out.size();
  out.resize(start + 24);
  const auto result = std::to_chars(out.data() + start, out.data() + out.size(), value);
  out.resize(static_cast<std::size_t>(result.ptr - out.data()));
}

// As printf("%.9g", (double)value): nine significant digits are enough for
// every float to read back to the same bits.
void AppendFloat(std::string& out, float value);

// "pass scene worldX playerY ... menuCursor\n", after the pass has run.
void AppendTraceLine(std::string& out, std::uint64_t pass, const Game& game);

}  // namespace sr
