// One run of the replay tool from its options to its exit status.
#pragma once

#include "tools/replay/command_line.h"

namespace replay {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
// A run ended by a signal exits with 128 + its number, as the shell reports
// a program the signal killed: 130 for Ctrl-C, 143 for SIGTERM.
inline constexpr int kExitSignalBase = 128;

// Messages go to standard error, one line each, after the program's name.
void Complain(const std::string& message);

int RunReplay(const ReplayOptions& options);

}  // namespace replay
