#include "settings/settings_file.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "base/printable_text.h"
#include "base/safe_file.h"
#include "base/shared_lock.h"
#include "base/system.h"
#include "base/text_encoding.h"
#include "base/utf8_path.h"
#include "settings/ini_text.h"
#include "settings/settings_reader.h"

namespace settings {
namespace {

// A settings file is a few hundred bytes; anything far bigger is not one,
// and reading it whole would only cost memory.
constexpr std::size_t kMaxSettingsBytes = std::size_t{64} * 1024;
constexpr char kFileName[] = "settings.ini";

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}

// Makes the folder the file at path goes in, when it is not there yet.
std::string MakeFolderFor(const std::string& path) {
  const std::filesystem::path folder = base::PathFromUtf8(path).parent_path();
  std::error_code code;
  if (folder.empty() || std::filesystem::is_directory(folder, code)) return {};
  std::filesystem::create_directories(folder, code);
  return code ? "cannot make the folder for " + base::Printable(path) + ": " + code.message()
              : std::string();
}

// The lock on the folder the file at path is named in, held while a copy
// reads the file, sets its own changes and replaces it: another copy's
// save in between would otherwise be lost. A folder not made yet has no
// lock; one held too long is passed by, with a note.
base::SharedLock LockFolderOf(const std::string& path, std::string& note) {
  const std::filesystem::path folder = base::PathFromUtf8(path).parent_path();
  std::error_code code;
  const std::string name = folder.empty() ? "." : base::Utf8FromPath(folder);
  if (!std::filesystem::is_directory(base::PathFromUtf8(name), code)) {
    return base::SharedLock::OnFolder(name, std::chrono::milliseconds(0));
  }
  base::SharedLock lock = base::SharedLock::OnFolder(name, base::kSharedLockWait);
  if (!lock.held()) note = base::Printable(lock.why()) + "; saved without the lock";
  return lock;
}

// Keeps whole lines only: the cut one would read as a different entry.
std::string UpToLastLineBreak(const std::string& text) {
  const std::size_t end = text.rfind('\n');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Reads the file as it is now and sets this copy's changes in it.
SettingsWrite SaveUnderLock(const std::string& path, std::string_view newFileText,
                            std::span<const SettingChange> changes) {
  const std::string shown = base::Printable(path);
  const base::ReadResult read = base::ReadFileStart(path, kMaxSettingsBytes);
  if (read.notRegular) return {shown + " is " + read.error, false, true};
  if (!read.text && !read.missing) return {"cannot read " + shown + ": " + read.error};
  // A file too big to be read whole would lose its end: leave it alone.
  if (read.cut) return {shown + " is too large to rewrite"};
  // Entries added in UTF-8 would spoil it for the editor that wrote it.
  if (read.text) {
    if (const std::string why = base::WhyNotUtf8Text(*read.text); !why.empty()) {
      return {shown + " is " + why, false, true};
    }
  }
  if (read.missing) {
    if (std::string why = MakeFolderFor(path); !why.empty()) return {why};
  }
  std::string text = read.text ? *read.text : std::string(newFileText);
  for (const SettingChange& change : changes) {
    text = ini::WithValue(text, change.section, change.name, change.value);
  }
  return {base::Printable(base::WriteFileAtomically(path, text)), read.missing};
}

}  // namespace

std::string SettingsFolder() {
  if (const std::optional<std::string> config = base::XdgUserFolder(base::UserFiles::Settings)) {
    return config->empty() ? *config : *config + "scroll-runner/";
  }
  // A system with no such rule (Windows): the per-user folder SDL names.
  char* pref = SDL_GetPrefPath("", "scroll-runner");
  if (pref == nullptr) return {};
  std::string dir(pref);
  SDL_free(pref);
  for (char& c : dir) c = c == '\\' ? '/' : c;
  return WithSlash(dir);
}

SettingsSource LoadSettingsFile(std::string path, std::span<const SettingsTarget> targets) {
  SettingsSource source;
  if (path.empty()) {
    const std::string folder = SettingsFolder();
    if (folder.empty()) {
      ReadSettings("", "", targets);
      source.notes.push_back("no home folder for settings; playing with the defaults");
      return source;
    }
    path = folder + kFileName;
  }
  source.path = path;
  const base::ReadResult read = base::ReadFileStart(path, kMaxSettingsBytes);
  if (!read.text) {
    ReadSettings("", "", targets);
    source.missing = read.missing;
    if (!read.missing) {
      source.notes.push_back("cannot read " + base::Printable(path) + ": " + read.error +
                             "; playing with the default settings");
    }
    return source;
  }
  const std::string text = read.cut ? UpToLastLineBreak(*read.text) : *read.text;
  // Read line by line, such a file would be a warning for nearly every line.
  if (const std::string why = base::WhyNotUtf8Text(text); !why.empty()) {
    ReadSettings("", "", targets);
    source.notes.push_back(base::Printable(path) + " is " + why +
                           "; playing with the default settings");
    return source;
  }
  source.warnings = ReadSettings(text, path, targets);
  if (read.cut) {
    source.warnings.push_back(base::Printable(path) + ": larger than " +
                              std::to_string(kMaxSettingsBytes / 1024) +
                              " KiB; the rest is ignored");
  }
  return source;
}

SettingsWrite SaveSettings(const std::string& path, std::string_view newFileText,
                           std::span<const SettingChange> changes, std::string* lockNote) {
  const std::string shown = base::Printable(path);
  // What the player keeps from being written (a link to /dev/null, a
  // read-only file) stays as it is.
  if (const std::string why = base::WhyNotReplaceable(path); !why.empty()) {
    return {shown + " is " + why, false, true};
  }
  std::string note;
  const base::SharedLock lock = LockFolderOf(path, note);
  if (lockNote != nullptr) *lockNote = std::move(note);
  return SaveUnderLock(path, newFileText, changes);
}

std::string WriteDefaultSettings(const std::string& path, std::string_view text) {
  std::string error = MakeFolderFor(path);
  // Only where there is still none: the player may have made one meanwhile.
  std::error_code code;
  if (error.empty()) {
    std::string note;
    const base::SharedLock lock = LockFolderOf(path, note);
    if (std::filesystem::exists(base::PathFromUtf8(path), code)) return {};
    error = base::Printable(base::WriteFileAtomically(path, text));
  }
  return error.empty() ? "wrote default settings to " + base::Printable(path)
                       : error + "; the game played with the default settings";
}

}  // namespace settings
