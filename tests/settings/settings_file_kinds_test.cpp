// What the game makes of every kind of settings file a player may have: a
// link to /dev/null (or a device like it) or to a FIFO, kept to stop the
// game saving; a FIFO or a folder by that name; a read-only or private
// file; a UTF-16 or binary file; entries above the first section;
// characters a terminal would act on. Each row is read as at start (never
// waiting), then three choices are saved: what the log says, once, and what
// is left of the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/printable_text.h"
#include "settings/settings_file.h"
#include "settings/settings_saver.h"
#include "tests/settings/settings_fixtures.h"

namespace settings {
namespace {

namespace fs = std::filesystem;

constexpr char kMuted[] = "# mine\n[sound]\nmute = on\n";

// The text in UTF-16, as editors save "Unicode" (ASCII only).
std::string Utf16(std::string_view text, bool littleEndian, bool byteOrderMark) {
  std::string out;
  if (byteOrderMark) out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : text) {
    out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return out;
}

// 64 KiB that is no text: bytes of every value, zero included, in no order.
std::string Binary() {
  std::string bytes;
  std::uint32_t state = 1;
  for (std::size_t i = 0; i < 64 * 1024; ++i) {
    state = state * 1664525u + 1013904223u;
    bytes += static_cast<char>(state >> 24);
  }
  return bytes;
}

// Like a Latin-1 file or a picture without zero bytes: hardly a line is UTF-8.
std::string HighBytes() {
  std::string bytes;
  for (std::size_t i = 0; i < 64 * 1024; ++i) {
    bytes += i % 64 == 63 ? '\n' : static_cast<char>(0x80 + i % 128);
  }
  return bytes;
}

// A link to a character device that reads nothing, as /dev/null does. Root
// gets a device of its own in the folder, so that a game that did replace
// what the link points to would not take /dev/null from the machine.
void LinkToANullDevice(const fs::path& folder, const fs::path& link) {
  const fs::path own = folder / "null";
  const bool made = geteuid() == 0 && mknod(own.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  fs::create_symlink(made ? own : fs::path("/dev/null"), link);
}

void WriteText(const fs::path& path, std::string_view text, fs::perms mode = fs::perms::none) {
  std::ofstream(path, std::ios::binary) << text;
  if (mode != fs::perms::none) fs::permissions(path, mode);
}

// What is at the name, read without opening a FIFO or a device: enough to
// tell whether anything was written or replaced.
struct Snapshot {
  explicit Snapshot(const fs::path& path) {
    kind = std::to_string(static_cast<int>(fs::symlink_status(path).type()));
    if (fs::is_symlink(path)) {
      kind += " -> " + fs::read_symlink(path).string() + " " +
              std::to_string(static_cast<int>(fs::status(path).type()));
    }
    mode = fs::status(path).permissions();
    if (fs::is_regular_file(path)) {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
  }
  bool operator==(const Snapshot&) const = default;

  std::string kind;
  fs::perms mode;
  std::string bytes;
};

std::string WithPath(std::string text, const std::string& path) {
  const std::string mark = "<file>";
  if (const std::size_t at = text.find(mark); at != std::string::npos) {
    text.replace(at, mark.size(), path);
  }
  return text;
}

std::vector<std::string> WithPath(const std::vector<std::string>& lines, const std::string& path) {
  std::vector<std::string> out;
  for (const std::string& line : lines) out.push_back(WithPath(line, path));
  return out;
}

// "<file>" in the lines stands for the file's name as the log quotes it.
struct Situation {
  const char* name;
  const char* fileName;
  std::function<void(const fs::path& folder, const fs::path& file)> make;
  std::vector<std::string> notes;     // at start
  std::vector<std::string> warnings;  // at start
  bool mutedAtStart;
  std::vector<std::string> saverSays;  // for three choices, the first awaited
  bool rewritten;                      // with the three choices, in the file's own permissions
};

std::vector<Situation> Situations() {
  const auto text = [](std::string contents, fs::perms mode = fs::perms::none) {
    return [contents, mode](const fs::path&, const fs::path& file) {
      WriteText(file, contents, mode);
    };
  };
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto privateFile = fs::perms::owner_read | fs::perms::owner_write;
  const std::string defaults = "; playing with the default settings";
  const std::string kept = "; left as it is: mute = on holds for this session only";
  const std::string utf16Le = "<file> is UTF-16 text (little-endian), not UTF-8";
  // clang-format off
  return {
    {"a link to a device, as to /dev/null", "settings.ini", LinkToANullDevice,
     {"cannot read <file>: a link to a character device, not a regular file" + defaults}, {},
     false, {"<file> is a link to a character device, not a regular file" + kept}, false},
    {"a link to a FIFO", "settings.ini",
     [](const fs::path& folder, const fs::path& file) {
       ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0644), 0);
       fs::create_symlink("pipe", file);
     },
     {"cannot read <file>: a link to a FIFO, not a regular file" + defaults}, {},
     false, {"<file> is a link to a FIFO, not a regular file" + kept}, false},
    {"a FIFO", "settings.ini",
     [](const fs::path&, const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); },
     {"cannot read <file>: a FIFO, not a regular file" + defaults}, {},
     false, {"<file> is a FIFO, not a regular file" + kept}, false},
    {"a folder", "settings.ini",
     [](const fs::path&, const fs::path& file) { fs::create_directory(file); },
     {"cannot read <file>: a folder, not a regular file" + defaults}, {},
     false, {"<file> is a folder, not a regular file" + kept}, false},
    {"read-only", "settings.ini", text(kMuted, readOnly),
     {}, {}, true, {"<file> is read-only" + kept}, false},
    {"private to the player", "settings.ini", text(kMuted, privateFile),
     {}, {}, true, {}, true},
    {"UTF-16, little-endian", "settings.ini", text(Utf16(kMuted, true, true)),
     {utf16Le + defaults}, {}, false, {utf16Le + kept}, false},
    {"UTF-16, big-endian", "settings.ini", text(Utf16(kMuted, false, true)),
     {"<file> is UTF-16 text (big-endian), not UTF-8" + defaults}, {},
     false, {"<file> is UTF-16 text (big-endian), not UTF-8" + kept}, false},
    {"UTF-16 without its byte-order mark", "settings.ini", text(Utf16(kMuted, true, false)),
     {utf16Le + defaults}, {}, false, {utf16Le + kept}, false},
    {"64 KiB of binary", "settings.ini", text(Binary()),
     {"<file> is not text: it holds zero bytes" + defaults}, {},
     false, {"<file> is not text: it holds zero bytes" + kept}, false},
    {"64 KiB that is not UTF-8", "settings.ini", text(HighBytes()),
     {"<file> is not UTF-8 text: line 1 and 1023 more are not" + defaults}, {},
     false, {"<file> is not UTF-8 text: line 1 and 1023 more are not" + kept}, false},
    {"UTF-8 with its byte-order mark", "settings.ini", text(std::string("\xEF\xBB\xBF") + kMuted),
     {}, {}, true, {}, true},
    {"settings above the first section", "settings.ini",
     text("mute = on\nleft = A\nsharpness = 3\n[sound]\nvolume = 50\n"), {},
     {"<file>:1: 'mute' is above the first section; line ignored (it belongs in [sound])",
      "<file>:2: 'left' is above the first section; line ignored"
      " (it belongs in [keys] or [gamepad])",
      "<file>:3: 'sharpness' is above the first section; line ignored"},
     false, {}, true},
    // The C1 control U+009B and the right-to-left override U+202E, in the
    // file's name, a section, a name and a value.
    {"characters a terminal acts on", "set\xC2\x9Btings\xE2\x80\xAE.ini",
     text("[sound]\nmute = on\n[\xC2\x9B" "2J]\n[keys]\nj\xE2\x80\xAEmp = A\n"
          "jump = \xC2\x9B" "31m\xE2\x80\xAE\n"),
     {},
     {"<file>:3: unknown section [\\u009b2j]", "<file>:5: unknown name 'j\\u202emp' in [keys]",
      "<file>:6: unknown key name '\\u009b31m\\u202e'; jump keeps its default"},
     true, {}, true},
  };
  // clang-format on
}

using SettingsFileKinds = SettingsFolderTest;

TEST_F(SettingsFileKinds, EachIsReadWithoutWaitingAndSavedOnlyWhereThePlayerLetsTheGame) {
  const std::vector<Situation> situations = Situations();
  for (std::size_t i = 0; i < situations.size(); ++i) {
    const Situation& s = situations[i];
    SCOPED_TRACE(s.name);
    const fs::path folder = dir_ / std::to_string(i);
    fs::create_directories(folder);
    const fs::path file = folder / s.fileName;
    s.make(folder, file);
    if (HasFatalFailure()) return;
    const std::string shown = base::Printable(file.string());
    const Snapshot before(file);

    Settings settings;
    const SettingsSource source = LoadSettingsFile(file.string(), KitTargets(settings));
    EXPECT_EQ(source.notes, WithPath(s.notes, shown));
    EXPECT_EQ(source.warnings, WithPath(s.warnings, shown));
    EXPECT_EQ(settings.mute, s.mutedAtStart);
    EXPECT_FALSE(source.missing);

    SaverLines lines;
    {
      SettingsSaver saver(file.string(), KitDefaultText(), lines.Log());
      saver.Save({"sound", "mute", "on"});
      if (!s.saverSays.empty()) {
        ASSERT_TRUE(lines.AwaitCount(1));
      }
      // Tried again, without another word.
      saver.Save({"display", "fullscreen", "on"});
      saver.Save({"sound", "volume", "35"});
    }
    EXPECT_EQ(lines.Taken(), WithPath(s.saverSays, shown));

    const Snapshot after(file);
    if (s.rewritten) {
      EXPECT_EQ(after.kind, before.kind);
      EXPECT_EQ(after.mode, before.mode);
      for (const char* entry : {"\nmute = on\n", "\nfullscreen = on\n", "\nvolume = 35\n"}) {
        EXPECT_NE(after.bytes.find(entry), std::string::npos) << after.bytes;
      }
    } else {
      EXPECT_TRUE(after == before) << after.kind << " " << base::Excerpt(after.bytes);
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
    }
  }
  struct stat devNull {};
  ASSERT_EQ(stat("/dev/null", &devNull), 0);
  EXPECT_TRUE(S_ISCHR(devNull.st_mode));
}

}  // namespace
}  // namespace settings
