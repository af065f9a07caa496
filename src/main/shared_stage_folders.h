// Where the game writes the stages the player shares and looks for the
// ones shared with them: the desktop's documents and downloads folders.
#pragma once

#include <string>
#include <vector>

namespace sr {

struct SharedStageFolders {
  std::string exports;                // exported files are written here (ends in '/')
  std::vector<std::string> openFrom;  // "Open a stage..." lists these
};

// The player's documents folder for exports (the stages folder where there
// is none), and the downloads and documents folders to open from, as the
// desktop names them: XDG_DOWNLOAD_DIR and XDG_DOCUMENTS_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else
// ~/Downloads and ~/Documents; on Windows the profile's Downloads and
// Documents. Folders that do not exist are left out.
SharedStageFolders PlayerSharedStageFolders(const std::string& stagesFolder);

// The folder a user-dirs.dirs text names for KEY ("XDG_DOWNLOAD_DIR"),
// $HOME replaced by home; "" when it names none.
std::string UserDirFromText(const std::string& text, const std::string& key,
                            const std::string& home);

}  // namespace sr
