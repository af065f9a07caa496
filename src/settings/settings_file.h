// Where the settings file lives, reading it without ever losing it, and
// setting entries in it while keeping every other line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_table.h"

namespace settings {

// The per-user folder for settings: $XDG_CONFIG_HOME/scroll-runner/ (or
// ~/.config/scroll-runner/) on Linux, SDL's preference folder on Windows.
// Ends with '/'; "" when no folder can be named.
std::string SettingsFolder();

struct SettingsSource {
  std::string path;  // the file read, or that would be read
  // "FILE:LINE: what is wrong; what the game does instead", one per problem.
  std::vector<std::string> warnings;
  // Lines for the log that are not about an entry: a file that could not
  // be read.
  std::vector<std::string> notes;
  bool missing = false;  // no file at path: the default file may be written there
};

// Reads the file at path (SettingsFolder()/settings.ini when empty) into
// every target; the defaults where there is none. A bad file is never
// rewritten. Something other than a regular file, or a file that is not
// UTF-8 text (UTF-16, binary), is one note, and every entry keeps its
// default.
SettingsSource LoadSettingsFile(std::string path, std::span<const SettingsTarget> targets);

struct SettingsWrite {
  std::string error;     // "" when written; otherwise why not, naming the file
  bool created = false;  // there was no file before
  // The file is one the game never rewrites, whatever the player chooses:
  // not a regular file (a link to /dev/null, a FIFO, a folder), read-only,
  // or not UTF-8 text. error says which.
  bool refused = false;
};

// Sets every change in the file at path with an atomic replace, keeping
// every other line. Where there is no file yet, its folder is made and the
// file starts as newFileText. A file the game does not rewrite is left as
// it is (see SettingsWrite::refused). Copies of the game saving at once
// each set their own changes on the file as the other left it: the save
// holds a lock on the file's folder meanwhile. lockNote, when given, takes
// the line for the log when another copy held that lock too long.
SettingsWrite SaveSettings(const std::string& path, std::string_view newFileText,
                           std::span<const SettingChange> changes, std::string* lockNote = nullptr);

// Writes text to path, making its folder, only where there is no file yet.
// Returns the line for the log: what was written, or why not; "" when a
// file was there.
std::string WriteDefaultSettings(const std::string& path, std::string_view text);

}  // namespace settings
