// What the entry point does, for main and WinMain alike: read the command
// line and the settings, then run the game in a window.
#pragma once

#include <string>
#include <vector>

#include "main/program_end.h"

namespace sr {

// args excludes the program name.
ProgramEnd RunGameProgram(const std::vector<std::string>& args);

}  // namespace sr
