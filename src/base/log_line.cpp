/*
 * Joins program, separator, line and newline into one string before a single fwrite hands it to
 * stderr.
 */
#include "base/log_line.h"

#include <cstdio>
#include <string>

namespace base {

void WriteLogLine(std::string_view program, std::string_view line) {
  std::string text;
  text.reserve(program.size() + line.size() + 3);
  text.append(program).append(": ").append(line).push_back('\n');
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace base
