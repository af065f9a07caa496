// Running the built replay tool from tests: through the shell, with its
// standard output and error kept in files.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace replay {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A word for the shell.
inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct ToolResult {
  int exitCode = -1;  // -1 when the shell did not exit normally
  std::string out;
  std::string err;
};

// Runs command with bash (pipefail: a pipeline fails with the tool), its
// output and errors caught in logDir.
inline ToolResult RunShell(const std::string& command, const std::filesystem::path& logDir) {
  const std::filesystem::path out = logDir / "stdout.txt";
  const std::filesystem::path err = logDir / "stderr.txt";
  const std::string line = "bash -o pipefail -c " + Quoted(command) + " >" + Quoted(out.string()) +
                           " 2>" + Quoted(err.string());
  const int status = std::system(line.c_str());
  ToolResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(out);
  result.err = ReadFile(err);
  return result;
}

}  // namespace replay
