// Where the game looks for its images and its font. Pure logic, apart from
// FindFirstFile, which asks the file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Image folders when the options name none: the working directory (""),
// then the assets folder beside the executable, then the share folder of an
// installed game. On Windows: the working directory, the executable's own
// folder (where the unpacked zip has them), then its assets folder. exeDir
// ends with '/' or is "" when unknown.
std::vector<std::string> DefaultImageDirs(std::string_view exeDir);

// Where the stage files shipped with the game are: stages/ in each image
// folder that belongs to the executable.
std::vector<std::string> ShippedStageDirs(std::string_view exeDir);

// Font files to try in order: the configured one (if any), the copy beside
// the executable, then the system's fonts-unifont copy.
std::vector<std::string> FontCandidates(std::string_view configured, std::string_view exeDir);

// dir + name; an absolute name stands alone, "" means the working directory.
std::string JoinPath(std::string_view dir, std::string_view name);

// The candidate paths name(s) would take in dirs, in order.
std::vector<std::string> CandidatePaths(const std::vector<std::string>& dirs,
                                        std::string_view name);

// The first candidate that is a regular file (or a link to one).
std::optional<std::string> FindFirstFile(const std::vector<std::string>& candidates);

// Folders as a log line shows them: "./, /opt/game/assets/".
std::string DescribeDirs(const std::vector<std::string>& dirs);

}  // namespace kit
