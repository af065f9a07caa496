/*
 * Builds ordered lists of places to look for images, stages and fonts, and picks the first file
 * that exists. The lists are made by joining text, without checking that anything is there;
 * FindFirstFile then goes through the candidates in turn, so the order of a list decides which
 * copy wins. ShippedStageDirs follows the order of DefaultImageDirs.
 */
#include "kit/sdl/asset_paths.h"

#include <filesystem>
#include <system_error>

#include "base/system.h"
#include "base/utf8_path.h"

namespace kit {
namespace {

constexpr std::string_view kFontFileName = "unifont_jp.otf";
constexpr std::string_view kSystemFont = "/usr/share/fonts/opentype/unifont/unifont_jp.otf";

// "/usr/games/../share/x/" reads better in a log line as "/usr/share/x/".
std::string Tidy(const std::string& path) {
  // Works on the text alone, so the folder need not exist and links are not followed.
  return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

std::vector<std::string> DefaultImageDirs(std::string_view exeDir) {
  // The folders that belong to the executable come after the working
  // directory, so the game shows its pictures from whatever folder it is
  // started in, while a player's own copy in the working directory wins.
  std::vector<std::string> dirs{""};
  if (!exeDir.empty()) {
    if (base::DataBesideProgram()) {
      dirs.emplace_back(exeDir);
      dirs.push_back(JoinPath(exeDir, "assets/"));
    } else {
      dirs.push_back(JoinPath(exeDir, "assets/"));
      // An exeDir of "/usr/games/" gives "/usr/games/assets/" first and then
      // "/usr/share/scroll-runner/".
      dirs.push_back(Tidy(JoinPath(exeDir, "../share/scroll-runner/")));
    }
  }
  return dirs;
}

std::vector<std::string> ShippedStageDirs(std::string_view exeDir) {
  std::vector<std::string> dirs;
  for (const std::string& dir : DefaultImageDirs(exeDir)) {
    // The empty entry is the working directory; with it skipped, an unknown exeDir gives no
    // folders at all.
    if (!dir.empty()) dirs.push_back(JoinPath(dir, "stages/"));
  }
  return dirs;
}

std::vector<std::string> FontCandidates(std::string_view configured, std::string_view exeDir) {
  std::vector<std::string> paths;
  if (!configured.empty()) paths.emplace_back(configured);
  if (!exeDir.empty()) paths.push_back(JoinPath(JoinPath(exeDir, "fonts/"), kFontFileName));
  paths.emplace_back(kSystemFont);
  return paths;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  if (dir.empty() || (!name.empty() && name.front() == '/')) return std::string(name);
  std::string path(dir);
  // dir is not empty here, so back() has a character to read.
  if (path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::vector<std::string> CandidatePaths(const std::vector<std::string>& dirs,
                                        std::string_view name) {
  std::vector<std::string> paths;
  if (!name.empty() && name.front() == '/') {
    // One path only, since each folder would give the same one.
    paths.emplace_back(name);
    return paths;
  }
  for (const std::string& dir : dirs) paths.push_back(JoinPath(dir, name));
  return paths;
}

std::optional<std::string> FindFirstFile(const std::vector<std::string>& candidates) {
  for (const std::string& path : candidates) {
    std::error_code error;
    // With the error code, a failed look at the disk counts as not found instead of throwing.
    if (!path.empty() && std::filesystem::is_regular_file(base::PathFromUtf8(path), error))
      return path;
  }
  return std::nullopt;
}

std::string DescribeDirs(const std::vector<std::string>& dirs) {
  std::string text;
  for (const std::string& dir : dirs) {
    // Each entry adds at least one character, so empty text means this is the first.
    if (!text.empty()) text += ", ";
    if (dir.empty()) {
      text += "./";
    } else {
      text += dir;
      if (dir.back() != '/') text += '/';
    }
  }
  return text;
}

}  // namespace kit
