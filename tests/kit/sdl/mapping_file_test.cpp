// The player's gamecontrollerdb.txt, read a line at a time: which lines are
// handed over, and what the log says about a file that is huge, has lines
// that never end, is no text or no file, or has lines SDL refuses in words a
// terminal would act on.
#include "kit/sdl/mapping_file.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/printable_text.h"
#include "tests/kit/sdl/sdl_test_files.h"

namespace kit {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A mapping line for this system, `length` bytes long without its break.
std::string MappingOfLength(std::size_t length) {
  const std::string tail = ",platform:Linux,";
  return std::string(length - tail.size(), 'm') + tail;
}

// Mapping lines up to `bytes`, each `length` bytes and a line break.
std::string ManyMappings(std::size_t bytes, std::size_t length) {
  std::string text;
  while (text.size() < bytes) text += MappingOfLength(length) + "\n";
  return text;
}

std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
  for (std::size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += by.size()) {
    text.replace(at, mark.size(), by);
  }
  return text;
}

// "<file>" in the expected lines stands for the file's name.
struct MappingCase {
  const char* name;
  std::function<void(const std::string& file)> make;
  std::vector<std::string> taken;
  std::vector<std::string> said;
  MappingFileLimits limits{};
  std::size_t takenCount = 0;  // when taken is too long to list: how many
};

std::vector<MappingCase> Cases() {
  const auto text = [](std::string contents) {
    return [contents](const std::string& file) { WriteText(file, contents); };
  };
  const std::string longLine = "junk " + std::string(5000, 'x');
  const std::size_t length = 99;
  MappingFileLimits smallFile;
  smallFile.fileBytes = 64 * 1024;
  // clang-format off
  return {
    {"comments, blank lines, CRLF and other systems",
     text("# mine\r\n\r\n  good,platform:Linux,\r\nother,platform:Windows,\nno platform\n"
          "\tlast,platform:linux"),
     {"good,platform:Linux,", "no platform", "last,platform:linux"}, {}},
    {"no file", [](const std::string&) {}, {}, {}},
    {"lines refused", text("bad one\ngood\nbad two\nbad three\n"),
     {"bad one", "good", "bad two", "bad three"},
     {"<file>:1: not a controller mapping (no: bad one); skipped (and 2 more lines like it)"}},
    {"lines longer than 4 KiB", text("good\n" + longLine + "\r\nalso good\n" + longLine + "\n"),
     {"good", "also good"},
     {"<file>:2: longer than 4 KiB; skipped (and 1 more lines like it)"}},
    {"a line of 4 KiB exactly, with CRLF", text(MappingOfLength(4096) + "\r\n"),
     {MappingOfLength(4096)}, {}},
    {"a last line with no end", text("good\n" + std::string(300000, 'z')),
     {"good"}, {"<file>:2: longer than 4 KiB; skipped"}},
    {"more than 1 MiB of mappings", text(ManyMappings(3 * kMiB, length)), {},
     {"<file>:" + std::to_string(kMiB / length + 1) +
      ": more than 1 MiB of mappings; the rest is ignored"},
     {}, kMiB / length},
    {"a file past the read limit", text(std::string(100 * 1024, '\n') + "late\n"), {},
     {"<file>: larger than 64 KiB; the rest is ignored"}, smallFile},
    {"UTF-16", text(std::string("\xFF\xFEg\0o\0o\0d\0\n\0", 12)), {},
     {"<file> is UTF-16 text (little-endian), not UTF-8; no controller mappings taken from it"}},
    {"a FIFO", [](const std::string& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, {},
     {"cannot read controller mappings from <file>: a FIFO, not a regular file"}},
    {"a folder", [](const std::string& file) { std::filesystem::create_directory(file); }, {},
     {"cannot read controller mappings from <file>: a folder, not a regular file"}},
  };
  // clang-format on
}

TEST(MappingFile, HandsOverMappingLinesWithinLimitsAndSaysWhatItSkipped) {
  for (const MappingCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    kit_test::TempDir folder;
    const std::string file = folder / "gamecontrollerdb.txt";
    c.make(file);
    if (HasFatalFailure()) return;
    std::vector<std::string> taken;
    const AddMapping add = [&taken](const std::string& line) {
      taken.push_back(line);
      return line.starts_with("bad") ? "no: " + line : std::string();
    };
    const std::vector<std::string> said = ReadMappingFile(file, "Linux", add, c.limits);
    if (c.takenCount > 0) {
      EXPECT_EQ(taken.size(), c.takenCount);
    } else {
      EXPECT_EQ(taken, c.taken);
    }
    std::vector<std::string> expected;
    for (const std::string& line : c.said) expected.push_back(Replaced(line, "<file>", file));
    EXPECT_EQ(said, expected);
  }
}

// SDL quotes a line it refuses whole: escape sequences that would retitle
// the terminal or clear it, and a kilobyte of bytes that are no text, reach
// the log escaped and cut.
TEST(MappingFile, SdlsWordsAboutARefusedLineAreEscapedAndCut) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  std::string binary;
  for (int i = 0; i < 1024; ++i) binary += static_cast<char>(0x80 + (i * 37) % 0x80);
  const struct {
    const char* name;
    std::string line;
    std::string shows;  // what the log line holds of it
  } cases[] = {
      {"a title set and the screen cleared", "\x1B]0;owned\x07\x1B[2J\x1B[31m",
       "\\x1b]0;owned\\x07\\x1b[2J\\x1b[31m"},
      {"a C1 control and a right-to-left override",
       "\xC2\x9B"
       "2J\xE2\x80\xAE",
       "\\u009b2J\\u202e"},
      {"a kilobyte that is no text", binary, "\\x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit_test::TempDir folder;
    const std::string file = folder / "gamecontrollerdb.txt";
    WriteText(file, "# mine\n" + c.line + "\n");
    const AddMapping add = [](const std::string& line) {
      return SDL_GameControllerAddMapping(line.c_str()) >= 0 ? std::string() : SDL_GetError();
    };
    const std::vector<std::string> said = ReadMappingFile(file, SDL_GetPlatform(), add);
    ASSERT_EQ(said.size(), 1u);
    const std::string& line = said[0];
    EXPECT_EQ(line.rfind(file + ":2: not a controller mapping (", 0), 0u) << line;
    EXPECT_EQ(base::Printable(line), line) << "nothing left to escape";
    EXPECT_NE(line.find(c.shows), std::string::npos) << line;
    EXPECT_LT(line.size(), file.size() + 200) << line;
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace kit
