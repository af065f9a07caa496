// The game's programs say what went wrong in one line each on standard
// error, with the same prefix as the kit's own lines ("scroll-runner: ").
#pragma once

#include <string>

#include "kit/player/log_line.h"

namespace sr {

// Takes a std::string so that it fits every callback that hands one over.
inline void Log(const std::string& line) { kit::LogLine(line); }

}  // namespace sr
