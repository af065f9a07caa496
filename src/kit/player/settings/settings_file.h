// Where the settings file lives, and reading it without ever losing it.
#pragma once

#include <string>
#include <vector>

#include "kit/player/settings/settings.h"

namespace kit {

// The per-user folder for settings: $XDG_CONFIG_HOME/scroll-runner/ (or
// ~/.config/scroll-runner/) on Linux, SDL's preference folder on Windows.
// Ends with '/'; "" when no folder can be named.
std::string SettingsFolder();

struct SettingsSource {
  std::string path;  // the file read, or that would be read
  LoadedSettings loaded;
  // Lines for the log that are not about an entry: a file that could not
  // be read.
  std::vector<std::string> notes;
  bool missing = false;  // no file at path: WriteDefaultSettings may make one
};

// Reads the file at path (SettingsFolder()/settings.ini when empty); the
// defaults where there is none. A bad file is never rewritten.
SettingsSource LoadSettingsFile(std::string path);

// Writes the commented default file where none exists yet, making its
// folder. Returns the line for the log: what was written, or why not.
// The game calls it once it has run, so a start that fails leaves nothing.
std::string WriteDefaultSettings(const std::string& path);

// Sets one entry in the file at path, keeping every other line, with an
// atomic replace. Returns "" or why it could not.
std::string SaveSetting(const std::string& path, const std::string& section,
                        const std::string& name, const std::string& value);

}  // namespace kit
