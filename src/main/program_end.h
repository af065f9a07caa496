// How a run of the program ended, for main and WinMain alike.
#pragma once

#include <string>

namespace sr {

struct ProgramEnd {
  int status = 0;  // 0, 1 when the game could not start, 2 for a bad command line
  // Why the game could not start, or the usage after a bad command line;
  // already written to standard error. WinMain also shows it in a box.
  std::string complaint;
  // The help or version text, already written to standard output; WinMain,
  // which has no console, shows it in a box.
  std::string shown;
};

}  // namespace sr
