// The text the replay tool writes: one trace line per pass and the drawing
// calls of each pass. Appends to a string so that the caller decides when to
// write, and tests can read the result directly.
#pragma once

#include <cstdint>
#include <string>

#include "kit/headless_kit.h"
#include "main/game.h"

namespace replay {

// Names the columns of AppendTraceLine; ends with a line feed.
extern const char kTraceHeader[];

// As printf("%.9g", (double)value): nine significant digits are enough for
// every float to read back to the same bits.
void AppendFloat(std::string& out, float value);

// "pass scene worldX playerY ... menuCursor", after the pass has run.
void AppendTraceLine(std::string& out, std::uint64_t pass, const sr::Game& game);

// "pass N", then one line per drawing call the kit recorded in this pass.
void AppendCallLog(std::string& out, std::uint64_t pass, const kit::HeadlessKit& kit);

// "PASS NAME" for each sound effect the game asked for in this pass, in order.
void AppendSoundLines(std::string& out, std::uint64_t pass, const kit::HeadlessKit& kit);

}  // namespace replay
