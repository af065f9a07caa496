// The replay tool's command line, read into options without touching files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/language.h"

namespace replay {

// Names standard output where a path is expected.
inline constexpr char kStdoutPath[] = "-";

struct ShotRequest {
  std::uint64_t pass = 0;  // counting from 1
  std::string path;
};

struct ReplayOptions {
  bool help = false;
  std::string scriptPath;
  std::optional<std::string> tracePath;
  std::optional<std::string> callsPath;
  std::optional<std::string> soundsPath;
  std::optional<std::string> musicPath;
  std::vector<ShotRequest> shots;  // in the order given
  std::optional<std::string> assetsDir;
  std::optional<sr::Language> language;
  // Draw with motion on ([display] motion): the hero's poses, the loss's
  // beat, the fades.
  std::optional<bool> motion;
  // The stage file to play on instead of the shipped stage; with verify, a
  // stage more for the record to name.
  std::optional<std::string> stagePath;
  // Play SCRIPT as a session record and compare its check lines; no outputs.
  bool verify = false;
};

struct ParsedCommandLine {
  ReplayOptions options;
  std::optional<std::string> error;  // one line, without the program name
};

// args excludes the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
extern const char kUsage[];

}  // namespace replay
