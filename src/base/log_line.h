// One line on standard error, named by the program that says it:
// "scroll-runner: sound off", "make-sounds: cannot create out: ...". Each
// line goes out in one write, so that lines from two threads never mix.
#pragma once

#include <string>
#include <string_view>

namespace base {

void WriteLogLine(std::string_view program, std::string_view line);

// The game's lines, from its programs and from the kit beneath them.
inline constexpr std::string_view kGameProgram = "scroll-runner";
inline void LogLine(std::string_view line) { WriteLogLine(kGameProgram, line); }
// The same, for every callback that hands over a std::string.
inline void Log(const std::string& line) { LogLine(line); }

}  // namespace base
