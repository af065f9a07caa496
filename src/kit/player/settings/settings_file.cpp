#include "kit/player/settings/settings_file.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "kit/player/safe_file.h"
#include "kit/player/settings/ini_text.h"
#include "kit/player/utf8_path.h"

namespace kit {
namespace {

// A settings file is a few hundred bytes; anything far bigger is not one,
// and reading it whole would only cost memory.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;
constexpr char kFileName[] = "settings.ini";

#ifndef _WIN32
std::string NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}
#endif

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}

// Keeps whole lines only: the cut one would read as a different entry.
std::string UpToLastLineBreak(const std::string& text) {
  const std::size_t end = text.rfind('\n');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

std::string SettingsFolder() {
#ifdef _WIN32
  char* pref = SDL_GetPrefPath("", "scroll-runner");
  if (pref == nullptr) return {};
  std::string dir(pref);
  SDL_free(pref);
  for (char& c : dir) c = c == '\\' ? '/' : c;
  return WithSlash(dir);
#else
  // Only absolute paths count, as the XDG rules say.
  const std::string config = NonEmptyEnv("XDG_CONFIG_HOME");
  if (!config.empty() && config.front() == '/') return WithSlash(config) + "scroll-runner/";
  const std::string home = NonEmptyEnv("HOME");
  if (!home.empty()) return WithSlash(home) + ".config/scroll-runner/";
  return {};
#endif
}

SettingsSource LoadSettingsFile(std::string path) {
  SettingsSource source;
  if (path.empty()) {
    const std::string folder = SettingsFolder();
    if (folder.empty()) {
      source.loaded.settings = DefaultSettings();
      source.notes.push_back("no home folder for settings; playing with the defaults");
      return source;
    }
    path = folder + kFileName;
  }
  source.path = path;
  const ReadResult read = ReadFileStart(path, kMaxSettingsBytes);
  if (read.missing) {
    source.loaded.settings = DefaultSettings();
    source.missing = true;
    return source;
  }
  if (!read.text) {
    source.loaded.settings = DefaultSettings();
    source.notes.push_back("cannot read " + path + ": " + read.error +
                           "; playing with the default settings");
    return source;
  }
  const std::string text = read.cut ? UpToLastLineBreak(*read.text) : *read.text;
  source.loaded = ParseSettings(text, path);
  if (read.cut) {
    source.loaded.warnings.push_back(path + ": larger than " +
                                     std::to_string(kMaxSettingsBytes / 1024) +
                                     " KiB; the rest is ignored");
  }
  return source;
}

std::string WriteDefaultSettings(const std::string& path) {
  std::error_code code;
  const std::filesystem::path target = PathFromUtf8(path);
  std::filesystem::create_directories(target.parent_path(), code);
  // Only where there is still none: the player may have made one meanwhile.
  if (std::filesystem::exists(target, code)) return {};
  const std::string error = WriteFileAtomically(path, DefaultSettingsText());
  return error.empty() ? "wrote default settings to " + path
                       : error + "; the game played with the default settings";
}

std::string SaveSetting(const std::string& path, const std::string& section,
                        const std::string& name, const std::string& value) {
  const ReadResult read = ReadFileStart(path, kMaxSettingsBytes);
  if (!read.text && !read.missing) return "cannot read " + path + ": " + read.error;
  // A file too big to be read whole would lose its end: leave it alone.
  if (read.cut) return path + " is too large to rewrite";
  return WriteFileAtomically(path, ini::WithValue(read.text.value_or(""), section, name, value));
}

}  // namespace kit
