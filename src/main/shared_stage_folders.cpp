/*
 * Finds the documents and downloads folders by asking the system, or, when it names no documents
 * folder, from user-dirs.dirs and then the usual names under HOME. Only folders that exist now are
 * used, so openFrom may stay empty, while exports falls back to the stages folder unchecked.
 */
#include "main/shared_stage_folders.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/safe_file.h"
#include "base/system.h"
#include "base/utf8_path.h"

namespace sr {
namespace {

constexpr std::size_t kMaxUserDirsBytes = std::size_t{64} * 1024;

std::string Slashed(std::string folder) {
  // An empty path stays empty; a slash alone would mean the root folder.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool IsFolder(const std::string& path) {
  // With an error code given, a path that cannot be looked at counts as no folder instead of
  // throwing.
  std::error_code code;
  return !path.empty() && std::filesystem::is_directory(base::PathFromUtf8(path), code);
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

}  // namespace

std::string UserDirFromText(const std::string& text, const std::string& key,
                            const std::string& home) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.starts_with(key + "=\"") || !line.ends_with('"')) continue;
    std::string value = line.substr(key.size() + 2, line.size() - key.size() - 3);
    if (value.starts_with("$HOME")) value.replace(0, 5, home);
    if (value.empty() || value.front() != '/') return "";
    return value;
  }
  return "";
}

SharedStageFolders PlayerSharedStageFolders(const std::string& stagesFolder) {
  SharedStageFolders folders;
  std::string documents, downloads;
  const std::optional<std::string> knownDocuments =
      base::SystemKnownFolder(base::KnownFolder::Documents);
  if (knownDocuments) {
    documents = *knownDocuments;
    downloads = base::SystemKnownFolder(base::KnownFolder::Downloads).value_or("");
  } else {
    const std::string home = Env("HOME");
    std::string config = Env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over as if unset.
    if (config.empty() || config.front() != '/') config = home.empty() ? "" : home + "/.config";
    std::string dirs;
    if (!config.empty()) {
      const base::ReadResult read =
          base::ReadFileStart(config + "/user-dirs.dirs", kMaxUserDirsBytes);
      // An unreadable file leaves dirs empty, so both lookups give "" and the defaults apply.
      if (read.text) dirs = *read.text;
    }
    documents = UserDirFromText(dirs, "XDG_DOCUMENTS_DIR", home);
    downloads = UserDirFromText(dirs, "XDG_DOWNLOAD_DIR", home);
    if (documents.empty() && !home.empty()) documents = home + "/Documents";
    if (downloads.empty() && !home.empty()) downloads = home + "/Downloads";
  }
  folders.exports = IsFolder(documents) ? Slashed(documents) : Slashed(stagesFolder);
  if (IsFolder(downloads)) folders.openFrom.push_back(Slashed(downloads));
  // Compared with slashes added, so one folder serving as both is listed once.
  if (IsFolder(documents) && Slashed(documents) != Slashed(downloads)) {
    folders.openFrom.push_back(Slashed(documents));
  }
  return folders;
}

}  // namespace sr
