// The replay tool's run inside the page, for the browser build's tests: a
// key script played on the headless kit, one trace line per pass.
#pragma once

#include <cstdint>
#include <string>

namespace sr {

// Plays the script's text from the title menu as scroll-runner-replay does
// and returns the --trace lines, without the header; "" when the script has
// a bad line.
std::string ReplayTrace(const std::string& scriptText);

}  // namespace sr

// For the page: the trace of the script in scriptPath (a file of the page's)
// written to tracePath. Returns the number of passes, or -1 when the script
// or the trace file failed.
extern "C" int ScrollRunnerReplay(const char* scriptPath, const char* tracePath);
