// Where the settings file lives, and reading it without ever losing it.
#pragma once

#include <string>
#include <vector>

#include "kit/settings/settings.h"

namespace kit {

// The per-user folder for settings: $XDG_CONFIG_HOME/scroll-runner/ (or
// ~/.config/scroll-runner/) on Linux, SDL's preference folder on Windows.
// Ends with '/'; "" when no folder can be named.
std::string SettingsFolder();

struct SettingsSource {
  std::string path;  // the file read, or that would be read
  LoadedSettings loaded;
  // Lines for the log that are not about an entry: a default file written
  // or not, a file that could not be read.
  std::vector<std::string> notes;
};

// Reads the file at path (SettingsFolder()/settings.ini when empty). When
// there is none, a commented default file is written if the folder allows;
// either way the game starts. A bad file is never rewritten.
SettingsSource LoadSettingsFile(std::string path);

// Sets one entry in the file at path, keeping every other line, with an
// atomic replace. Returns "" or why it could not.
std::string SaveSetting(const std::string& path, const std::string& section,
                        const std::string& name, const std::string& value);

}  // namespace kit
