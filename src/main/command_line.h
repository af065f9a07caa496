// The game's command line, read into options without touching anything.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "record/watch_speed.h"

namespace sr {

struct GameOptions {
  bool help = false;
  bool version = false;
  bool mute = false;  // start with the sound off
  // --fullscreen or --window for this run; the settings file decides if
  // neither is given.
  std::optional<bool> fullscreen;
  std::optional<std::string> settingsPath;
  // --record PATH names the session's record; --no-record makes none.
  std::optional<std::string> recordPath;
  bool noRecord = false;
  // --watch RECORD plays a record back in the window instead of a session,
  // --speed S as fast as S says.
  std::optional<std::string> watchPath;
  WatchSpeed speed = WatchSpeed::Normal;
  // --stage FILE (or a NAME.stage named alone): a stage file to play at
  // once; with --watch, the stage a record was played on.
  std::optional<std::string> stagePath;
  // A NAME.srstage named alone (as a file manager opens it): a shared stage
  // to install once its record wins on it, then play at once.
  std::optional<std::string> sharedStagePath;
};

struct ParsedGameCommandLine {
  GameOptions options;
  std::optional<std::string> error;  // one line, without the program name
};

// args excludes the program name.
ParsedGameCommandLine ParseGameCommandLine(const std::vector<std::string>& args);

// The --help text and the --version line.
extern const char kGameUsage[];
extern const char kGameVersion[];

}  // namespace sr
