// The text the replay tool writes: one trace line per pass and the drawing
// calls of each pass. Appends to a string so that the caller decides when to
// write, and tests can read the result directly.
#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"
#include "game/trace_line.h"
#include "kit/headless/headless_kit.h"

namespace replay {

// Names the columns of AppendTraceLine; ends with a line feed.
extern const char kTraceHeader[];

// The trace line lives with the game, whose session records hash it.
using sr::AppendFloat;
using sr::AppendTraceLine;

// "pass N", then one line per drawing call the kit recorded in this pass.
void AppendCallLog(std::string& out, std::uint64_t pass, const kit::HeadlessKit& kit);

// "PASS NAME" for each sound effect the game asked for in this pass, in order.
void AppendSoundLines(std::string& out, std::uint64_t pass, const kit::HeadlessKit& kit);

// "PASS CALL" for each line of the kit's music log from `from` on, in order.
void AppendMusicLines(std::string& out, std::uint64_t pass, const kit::HeadlessKit& kit,
                      std::size_t from);

}  // namespace replay
