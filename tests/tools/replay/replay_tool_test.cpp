// Runs the built scroll-runner-replay on scripts and checks what it writes.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "record/key_script.h"
#include "record/script_reader.h"
#include "shared/images.h"
#include "stage/shipped_stage.h"
#include "tests/support/tool_run.h"

namespace replay {
namespace {

namespace fs = std::filesystem;

// Run changes into the test's folder before it starts the tool, so all of these paths have to hold
// from any folder.
const std::string kExe = REPLAY_EXE;
const fs::path kExamples = REPLAY_EXAMPLES_DIR;
const fs::path kStages = REPLAY_STAGES_DIR;
const fs::path kAssets = REPLAY_ASSETS_DIR;

constexpr int kEnterBit = 5;  // sr::kScriptKeys[5] is enter

// Tests that compare pictures or image names skip themselves when this is false. It looks only for
// the files' existence, not at whether they can be decoded.
bool HaveAllImages() {
  for (const sr::ImageFile& file : sr::kImageFiles) {
    if (!fs::exists(kAssets / file.name)) return false;
  }
  return true;
}

// One line of the trace, its fields in column order. The raw words are kept beside the numbers so
// that a test can check the printed digits as well as the value.
struct TraceRow {
  std::uint64_t pass = 0;
  // As the tests below use it: 0 is the menu, 1 a round being played, 2 the clear screen, 3 the
  // lost round and 4 the instructions.
  int scene = 0;
  float worldX = 0, playerY = 0, trackY = 0, screenX = 0, scrollX = 0, fallSpeed = 0;
  int jumpPhase = 0, jumpTick = 0, platformJumpTick = 0, abovePlatformLevel = 0,
      onPlatformLevel = 0, menuCursor = 0;
  std::vector<std::string> words;
};

// The trace's rows; a malformed line fails the test that reads it.
std::vector<TraceRow> ParseTrace(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::vector<TraceRow> rows;
  // Empty text gives no rows and no failure here, so callers have to check the number of rows
  // themselves.
  if (!std::getline(in, line)) return rows;
  EXPECT_EQ(line.rfind("# pass scene worldX", 0), 0u) << line;
  while (std::getline(in, line)) {
    TraceRow row;
    std::istringstream fields(line);
    for (std::string word; fields >> word;) row.words.push_back(word);
    // Pass and scene, six floats and six more integers make 14. On a wrong count the rows read so
    // far are returned, as indexing into a short line would run past its end.
    if (row.words.size() != 14) {
      ADD_FAILURE() << "trace line: " << line;
      return rows;
    }
    // Parses straight to float. Nine significant digits are enough to bring back the exact bits,
    // which the jump test compares; a detour through double could round twice.
    auto f = [&row](int i) {
      return std::strtof(row.words[static_cast<std::size_t>(i)].c_str(), nullptr);
    };
    auto n = [&row](int i) { return std::stoi(row.words[static_cast<std::size_t>(i)]); };
    row.pass = std::stoull(row.words[0]);
    row.scene = n(1);
    row.worldX = f(2), row.playerY = f(3), row.trackY = f(4), row.screenX = f(5);
    row.scrollX = f(6), row.fallSpeed = f(7);
    row.jumpPhase = n(8), row.jumpTick = n(9), row.platformJumpTick = n(10);
    row.abovePlatformLevel = n(11), row.onPlatformLevel = n(12), row.menuCursor = n(13);
    // The size is taken before the row is added, so the third row has to say pass 3.
    EXPECT_EQ(row.pass, rows.size() + 1) << "passes count from 1 without gaps";
    rows.push_back(std::move(row));
  }
  return rows;
}

// The call log's lines, by pass.
std::map<std::uint64_t, std::vector<std::string>> ParseCalls(const std::string& text) {
  std::map<std::uint64_t, std::vector<std::string>> passes;
  std::istringstream in(text);
  // Points at the list inside the map for the latest heading. This stays valid while more passes
  // are added, because a std::map does not move its entries.
  std::vector<std::string>* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("pass ", 0) == 0) {
      // Looking the pass up creates its entry, so a pass without any calls still counts in
      // passes.size(). The 5 skips the word "pass" and the space.
      current = &passes[std::stoull(line.substr(5))];
    } else if (current != nullptr) {
      current->push_back(line);
    } else {
      ADD_FAILURE() << "call before the first pass line: " << line;
    }
  }
  return passes;
}

// Keys the script holds in the given pass (counting from 1); 0 past its end.
sr::KeyMask KeysAtPass(const std::vector<sr::ScriptLine>& lines, std::uint64_t pass) {
  for (const sr::ScriptLine& line : lines) {
    // Walks down the script, taking each line's count off the pass number. With the lines "1
    // enter", "1 space" and "100", pass 2 is not within the first count, becomes 1, and falls on
    // space. Passes start at 1: a 0 would give the first line's keys.
    if (pass <= line.count) return line.keys;
    pass -= line.count;
  }
  return 0;
}

std::uint64_t TotalPasses(const std::vector<sr::ScriptLine>& lines) {
  // Summed in 64 bits, since scripts can run to billions of passes: five lines of 1000000000 are
  // already more than 32 bits hold.
  std::uint64_t total = 0;
  for (const sr::ScriptLine& line : lines) total += line.count;
  return total;
}

bool HoldsEnter(const std::vector<sr::ScriptLine>& lines, std::uint64_t pass) {
  return (KeysAtPass(lines, pass) >> kEnterBit) & 1u;
}

// Lets Picture free its surface by itself. unique_ptr does not call the deleter for a null
// pointer, so a failed load needs no special care.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A PNG as 32-bit ARGB pixels, or null.
Picture LoadPicture(const fs::path& path) {
  Picture loaded(IMG_Load(path.c_str()));
  if (!loaded) return nullptr;
  // Conversion makes a second surface, and the loaded one is freed on return. The fixed format
  // lets PixelAt read any picture as 32-bit words with alpha in the top byte, whatever the PNG
  // itself held.
  return Picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

std::uint32_t PixelAt(const SDL_Surface& picture, int x, int y) {
  // The pitch is the length of a row in bytes and may include padding, so the row is found in
  // bytes before x counts in whole pixels. The picture has to come from LoadPicture, and x and y
  // have to lie inside it: nothing is checked here.
  const auto* row = static_cast<const std::uint8_t*>(picture.pixels) + y * picture.pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Each test works in its own temporary folder, which TearDown removes with all that the tool
// wrote. Relative output names such as "2:play.png" land there, because Run starts the tool in it.
class ReplayTool : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "replay-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Path(const std::string& name) const { return dir_ / name; }

  std::string WriteScript(const std::string& name, const std::string& text) {
    // An earlier file of the same name is overwritten, which lets a loop reuse one name. The
    // stream is a temporary that closes at the end of the statement, so the text is complete
    // before the tool reads it.
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name).string();
  }

  // Runs the tool in the test's folder.
  ToolResult Run(const std::vector<std::string>& args) {
    // With exec the tool takes the shell's place, so the exit status is its own. Every argument is
    // quoted, so spaces and shell characters in it reach the tool unchanged.
    std::string command = "cd " + Quoted(dir_.string()) + " && exec " + Quoted(kExe);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    return RunShell(command, dir_);
  }

  // Runs a script with a trace and returns its rows; the run must succeed.
  std::vector<TraceRow> RunTrace(const std::string& scriptPath) {
    // The trace goes to standard output and is parsed even after a failed run, perhaps into no
    // rows at all. Images need not be present, only their folder: a run without them still
    // succeeds.
    const ToolResult result = Run({scriptPath, "--trace", "-", "--assets", kAssets.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return ParseTrace(result.out);
  }

  fs::path dir_;
};

TEST_F(ReplayTool, BadScriptsExitWithTwoNamingLineAndTextAndRunNothing) {
  const struct {
    const char* name;
    // An optional and not an empty string, because an empty script is valid and has to differ from
    // a missing one.
    std::optional<std::string> text;  // none: the file is missing
    // A long quotation is cut to 77 characters and "..." added, 80 in all. In the overlong line
    // these are the 1 and 76 spaces; the line itself is 1 + 5000 + 2 = 5003 bytes, over the limit
    // of 4096.
    std::string expected;             // follows the script's path in the message
  } cases[] = {
      {"unknown-key", "1 enter\n10 right\n5 jump\n", ":3: \"jump\": unknown key"},
      {"count-too-large", "# long\n1000000001 right\n",
       ":2: \"1000000001\": pass count out of range"},
      {"missing-file", std::nullopt, ": cannot read the script: No such file"},
      // A bad line after many good ones: the run never starts.
      {"late-error", "1\n1\n1\n1\n1 enter\n100 right\n1 jump\n", ":7: \"jump\": unknown key"},
      // Quoted text shows what a terminal would act on or hide.
      {"escape-sequence", "1 up\n2 \x1B[31mright\n", ":2: \"\\x1b[31mright\": unknown key"},
      {"mark-inside",
       "1\n\xEF\xBB\xBF"
       "2\n",
       ":2: \"\\ufeff2\": expected a pass count"},
      {"long-word", "1 " + std::string(100, 'a'),
       ":1: \"" + std::string(77, 'a') + "...\": unknown key"},
      {"overlong-line", "1" + std::string(5000, ' ') + "up\n",
       ":1: \"1" + std::string(76, ' ') + "...\": line longer than 4096 bytes"},
  };
  for (const auto& c : cases) {
    const std::string script = Path(std::string(c.name) + ".keys").string();
    if (c.text) WriteScript(std::string(c.name) + ".keys", *c.text);
    const std::string trace = Path("trace.txt").string();
    const ToolResult result = Run({script, "--trace", trace});
    EXPECT_EQ(result.exitCode, 2) << c.name;
    EXPECT_NE(result.err.find(script + c.expected), std::string::npos)
        << c.name << ": " << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.name << ": one line";
    // The trace must not even be created. The cases share its name, so a file made by one of them
    // would also fail those after it.
    EXPECT_FALSE(fs::exists(trace)) << c.name << ": no output before the script is known good";
  }
}

TEST_F(ReplayTool, CommandLineMistakesExitWithTwoAndHelpWithZero) {
  const std::string script = WriteScript("idle.keys", "1\n");
  // No arguments, a screenshot of pass 0 when passes count from 1, and an unknown option. Each
  // answer has to point to --help.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {script, "--shot", "0:x.png"}, {script, "--bogus"}}) {
    const ToolResult result = Run(args);
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
  }
  const ToolResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Help that was asked for goes to standard output, so it can be piped, while the mistakes above
  // are reported on standard error.
  EXPECT_EQ(help.out.rfind("usage: scroll-runner-replay SCRIPT", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("COUNT KEY"), std::string::npos);
}

TEST_F(ReplayTool, UnopenableOutputFailsBeforeAnyPass) {
  const std::string script = WriteScript("idle.keys", "1\n");
  const std::string trace = Path("trace.txt").string();
  // The trace comes first and could be opened; the call log's folder does not exist. So the test
  // shows that one bad output holds back the others.
  const ToolResult result =
      Run({script, "--trace", trace, "--calls", Path("no/such/dir/c.txt").string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("no/such/dir/c.txt"), std::string::npos) << result.err;
  // Looks for a newline and not for the file, so an empty trace file would do. The header line
  // alone would already fail it.
  EXPECT_EQ(ReadFile(trace).find('\n'), std::string::npos) << "no trace line written";
}

// From the menu, Enter starts a round; Space held for exactly one pass while
// the player stands left of the platforms makes a full ground jump.
TEST_F(ReplayTool, GroundJumpTraceIsBitExact) {
  const std::vector<TraceRow> rows = RunTrace(WriteScript("jump.keys", "1 enter\n1 space\n100\n"));
  // 1 + 1 + 100 passes, one row for each.
  ASSERT_EQ(rows.size(), 102u);
  // The jump is symmetric about its 40th pass: passes 13 and 67 share a height, and so do 1 and
  // 79. It rises from 352 to 152, which is 200 pixels, and y is smaller the higher the player is.
  const struct {
    int jumpPass;
    float playerY;
  } cases[] = {
      {1, 344.14804f},  {2, 336.30817f},  {12, 261.2019f}, {13, 254.27576f}, {40, 152.0f},
      {67, 254.27576f}, {79, 344.14804f}, {80, 352.0f},    {81, 352.0f},
  };
  for (const auto& c : cases) {
    // Pass 1 is the Enter pass, so the jump's first pass is pass 2.
    const TraceRow& row = rows[static_cast<std::size_t>(c.jumpPass)];
    EXPECT_EQ(row.scene, 1);
    // Comparing bit patterns lets no rounding difference through, not even in the last bit. A
    // change in the order of the arithmetic can therefore fail this test although the jump looks
    // the same.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(row.playerY), std::bit_cast<std::uint32_t>(c.playerY))
        << "jump pass " << c.jumpPass << ": " << row.words[3];
  }
  EXPECT_EQ(rows[1].words[3], "344.148041");  // nine significant digits, as %.9g
  EXPECT_EQ(rows[1].jumpPhase, 1);
  EXPECT_EQ(rows[1].jumpTick, 1);
  EXPECT_EQ(rows[81].jumpPhase, 0) << "back on the ground after the jump's 81st pass";
}

TEST_F(ReplayTool, RunStopsAfterTheScriptOrWhereTheProgramLeavesItsLoop) {
  const struct {
    const char* name;
    const char* script;
    // The pass that quits is counted, and none after it. Quitting from the menu takes 1 + 1 + 1 +
    // 1 = 4 passes, and the 100 that follow are never played. In the case with "up enter" on one
    // line, up goes from the first entry round to the last and enter chooses it, all in pass 1.
    std::size_t passes;
    int lastScene;
  } cases[] = {
      {"empty script", "# nothing to play\n", 0, 0},
      {"idle on the menu", "5\n", 5, 0},
      {"quit from the menu", "1 down\n1\n1 down\n1 enter\n100\n", 4, 0},
      // Down held on from one line into the next is one press: the cursor
      // stops on the instructions.
      {"a held key is one press", "1 down\n1 down\n1 enter\n100\n", 103, 4},
      {"keys of one line are held together", "1 up enter\n10\n", 1, 0},
      // Five billion passes after the quit: the run must not try to hold them.
      {"quit before billions of passes",
       "1 up\n1 enter\n1000000000\n1000000000\n1000000000\n1000000000\n1000000000\n", 2, 0},
  };
  for (const auto& c : cases) {
    const std::vector<TraceRow> rows = RunTrace(WriteScript("run.keys", c.script));
    ASSERT_EQ(rows.size(), c.passes) << c.name;
    // The empty script gives no rows, and back() needs at least one; its lastScene is not looked
    // at.
    if (!rows.empty()) {
      EXPECT_EQ(rows.back().scene, c.lastScene) << c.name;
    }
  }
}

TEST_F(ReplayTool, CallLogListsMenuThenStageThenPlayer) {
  // An image that did not load is logged as "-", so the names expected here need the real files.
  if (!HaveAllImages()) GTEST_SKIP() << "images not in " << kAssets;
  const std::string calls = Path("calls.txt").string();
  const ToolResult result = Run(
      {WriteScript("start.keys", "1\n1 enter\n"), "--calls", calls, "--assets", kAssets.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto passes = ParseCalls(ReadFile(calls));
  ASSERT_EQ(passes.size(), 2u);

  const std::vector<std::string> menu = {
      "image 190 80 もじすくろーる.png",
      "text 250 200 ffff00 ゲームスタート",
      "text 270 250 ffffff 操作方法",
      "text 265 300 ffffff ゲーム終了",
  };
  EXPECT_EQ(passes.at(1), menu);

  // Choosing "start" draws the menu, then the first play frame, in one pass.
  const std::vector<std::string>& play = passes.at(2);
  // The 4 menu calls, 481 for the stage and 1 for the player. The middle number depends on what
  // the shipped stage shows in its first frame, so a changed stage start needs a new one.
  ASSERT_EQ(play.size(), 4u + 481u + 1u);
  EXPECT_EQ(std::vector<std::string>(play.begin(), play.begin() + 4), menu);
  for (std::size_t i = 4; i < 4 + 481; ++i) {
    // Checks only that each call belongs to the stage. Neither the order among them nor their
    // positions are fixed here.
    const bool stageImage = play[i].starts_with("image ") &&
                            (play[i].ends_with(" kusa.png") || play[i].ends_with(" ti.png") ||
                             play[i].ends_with(" dai.png") || play[i].ends_with(" toge.png") ||
                             play[i].ends_with(" ana.png"));
    const bool goalBox = play[i].starts_with("box ") && play[i].ends_with(" ffffff");
    EXPECT_TRUE(stageImage || goalBox) << "call " << i << ": " << play[i];
  }
  // The player comes last and so lies on top of the stage. The screenshot test relies on this same
  // position.
  EXPECT_EQ(play.back(), "image 39 352 hito.png");
}

TEST_F(ReplayTool, CallLogNamesOnlyImagesThatLoaded) {
  // The folder has to exist, since a missing one is refused with status 2; an empty one only means
  // that no image loads.
  fs::create_directory(Path("empty"));
  const std::string calls = Path("calls.txt").string();
  const ToolResult result =
      Run({WriteScript("menu.keys", "1\n"), "--calls", calls, "--assets", Path("empty").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto passes = ParseCalls(ReadFile(calls));
  // The title image is still logged as a call though it has no picture, so the number of calls
  // stays at 4.
  ASSERT_EQ(passes.at(1).size(), 4u);
  EXPECT_EQ(passes.at(1)[0], "image 190 80 -");
}

TEST_F(ReplayTool, ScreenshotsShowTheMenuAndTheHero) {
  if (!HaveAllImages()) GTEST_SKIP() << "images not in " << kAssets;
  // The later pass is asked for first, so the screenshots do not depend on the order of the
  // options.
  const ToolResult result =
      Run({WriteScript("start.keys", "1\n1 enter\n5\n"), "--shot", "2:play.png", "--shot",
           "1:menu.png", "--assets", kAssets.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;

  const Picture menu = LoadPicture(Path("menu.png"));
  ASSERT_TRUE(menu) << IMG_GetError();
  // The loops below read a fixed 640 by 480 pixels without bounds checks, so a picture of another
  // size has to stop the test here.
  ASSERT_EQ(menu->w, 640);
  ASSERT_EQ(menu->h, 480);
  int logoPixels = 0, yellowInLabel = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const std::uint32_t rgb = PixelAt(*menu, x, y) & 0xFFFFFF;
      // Both rectangles start where the call log places the title image and the first entry, at
      // 190,80 and 250,200. The limits are low on purpose: they tell drawn from not drawn, and do
      // not depend on the exact shape of the letters.
      if (x >= 190 && x < 450 && y >= 80 && y < 190 && rgb != 0) ++logoPixels;
      if (x >= 250 && x < 362 && y >= 200 && y < 216 && rgb == 0xFFFF00) ++yellowInLabel;
    }
  }
  EXPECT_GT(logoPixels, 1000);
  EXPECT_GT(yellowInLabel, 50) << "the first entry is lit";
  // Nothing is drawn below the menu's last entry.
  for (int y = 330; y < 480; y += 7) EXPECT_EQ(PixelAt(*menu, 320, y) & 0xFFFFFF, 0u);

  const Picture play = LoadPicture(Path("play.png"));
  const Picture hero = LoadPicture(kAssets / "hito.png");
  ASSERT_TRUE(play && hero) << IMG_GetError();
  int opaque = 0;
  for (int y = 0; y < hero->h; ++y) {
    for (int x = 0; x < hero->w; ++x) {
      const std::uint32_t own = PixelAt(*hero, x, y);
      // Pixels that are not fully opaque mix with the stage behind them, so only the opaque ones
      // can be compared with the image file.
      if ((own >> 24) != 0xFF) continue;
      ++opaque;
      ASSERT_EQ(PixelAt(*play, 39 + x, 352 + y) & 0xFFFFFF, own & 0xFFFFFF)
          << "hero pixel " << x << "," << y;
    }
  }
  // Without this a fully transparent image would pass with nothing compared.
  EXPECT_GT(opaque, 100);
}

// Without a call log or a screenshot nothing sees a pass's drawing, and the
// stage is left out of it: the trace, and the picture of a pass with a
// screenshot, are the same as when every pass draws everything.
TEST_F(ReplayTool, UnseenDrawingChangesNeitherTraceNorScreenshot) {
  if (!HaveAllImages()) GTEST_SKIP() << "images not in " << kAssets;
  const struct {
    fs::path script;
    std::string stage;  // "" for the shipped stage
    // Has to be a pass that the script reaches, as a run with a missed screenshot fails.
    int shotPass;
  } cases[] = {
      {kExamples / "instructions.keys", "", 100},    // the instructions screen
      {kExamples / "lose-in-a-hole.keys", "", 350},  // the loss held on screen
      {kExamples / "win.keys", "", 1300},            // mid-stage
      {kExamples / "win.keys", "", 2500},            // the clear screen
      {kStages / "08-spike-castle.keys", (kStages / "08-spike-castle.stage").string(), 1200},
  };
  for (const auto& c : cases) {
    const std::string where = c.script.filename().string() + " pass " + std::to_string(c.shotPass);
    std::vector<std::string> common = {c.script.string(), "--assets", kAssets.string()};
    if (!c.stage.empty()) common.insert(common.end(), {"--stage", c.stage});
    // Takes the options by value, so that the script and the stage can be put in front of them. It
    // returns standard output, which holds the trace when "--trace -" is among them.
    const auto run = [&](std::vector<std::string> outputs) {
      outputs.insert(outputs.begin(), common.begin(), common.end());
      const ToolResult result = Run(outputs);
      EXPECT_EQ(result.exitCode, 0) << where << ": " << result.err;
      return result.out;
    };
    const std::string pass = std::to_string(c.shotPass);
    // The call log forces the drawing of every pass and is then thrown away. This is the run that
    // the two below are measured against.
    const std::string seenTrace =
        run({"--trace", "-", "--calls", "/dev/null", "--shot", pass + ":seen.png"});
    EXPECT_EQ(run({"--trace", "-"}), seenTrace) << where;
    // Here only the one pass with the screenshot is seen, so its picture must not depend on
    // anything drawn in the passes before it.
    run({"--shot", pass + ":unseen.png"});
    const std::string seenShot = ReadFile(Path("seen.png"));
    // Two pictures that were both empty would be equal, so the first one has to hold something.
    EXPECT_FALSE(seenShot.empty()) << where;
    EXPECT_TRUE(ReadFile(Path("unseen.png")) == seenShot) << where;
  }
}

// --- the example scripts ---

std::vector<sr::ScriptLine> ExampleLines(const fs::path& path) {
  // Parsed with the program's own reader, so a test can ask which keys were held in the pass where
  // the run ended.
  const sr::ParsedScript parsed = sr::ParseKeyScript(ReadFile(path));
  // The message is read only when the check fails, because the macro evaluates what is streamed
  // into it only then. Without an error there is nothing to read it from.
  EXPECT_FALSE(parsed.error) << path << ": " << parsed.error->message;
  return parsed.lines;
}

// The last pass is a fresh Enter press.
void ExpectEndedByEnter(const std::vector<sr::ScriptLine>& lines,
                        const std::vector<TraceRow>& rows) {
  ASSERT_FALSE(rows.empty());
  const std::uint64_t last = rows.back().pass;
  EXPECT_TRUE(HoldsEnter(lines, last)) << "pass " << last;
  // Enter must be up in the pass before. If it was held already, the run was not ended by a new
  // press.
  EXPECT_FALSE(HoldsEnter(lines, last - 1)) << "pass " << last - 1;
}

TEST_F(ReplayTool, ExampleQuitEndsAtTheEnterOnTheLastEntry) {
  const fs::path script = kExamples / "quit.keys";
  const std::vector<TraceRow> rows = RunTrace(script.string());
  const std::vector<sr::ScriptLine> lines = ExampleLines(script);
  ExpectEndedByEnter(lines, rows);
  // Passes are left over in the script, so it cannot have run out.
  EXPECT_LT(rows.back().pass, TotalPasses(lines)) << "the program, not the script, ended the run";
  EXPECT_EQ(rows.back().scene, 0);
  // The entries count from 0, so 2 is the third and last one.
  EXPECT_EQ(rows.back().menuCursor, 2);
}

TEST_F(ReplayTool, ExampleInstructionsVisitsAndReturns) {
  const fs::path script = kExamples / "instructions.keys";
  const std::vector<TraceRow> rows = RunTrace(script.string());
  ASSERT_FALSE(rows.empty());
  // Every pass of the script was played, so the run ended with the script and not by a quit.
  EXPECT_EQ(rows.size(), TotalPasses(ExampleLines(script)));
  int howToPlay = 0;
  for (const TraceRow& row : rows) {
    EXPECT_NE(row.scene, 1) << "pass " << row.pass << ": no round is started";
    howToPlay += row.scene == 4;
  }
  EXPECT_GT(howToPlay, 0);
  EXPECT_EQ(rows.back().scene, 0);
}

// The sounds the game asks for, one line each; listing them changes nothing
// else the run writes.
TEST_F(ReplayTool, SoundListNamesThePassOfEachEffect) {
  const std::string script = (kExamples / "instructions.keys").string();
  const std::string sounds = Path("sounds.txt").string();
  const ToolResult result = Run({script, "--trace", "-", "--sounds", sounds});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::ifstream in(sounds, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // One line for an effect, with the pass number first. The numbers follow from instructions.keys
  // and change with its timing.
  EXPECT_EQ(text.str(), "31 move\n42 choose\n163 back\n");
  EXPECT_EQ(result.out, Run({script, "--trace", "-"}).out);
}

// The music calls, one line each, only when asked for: the winning run's
// title, round and GAME CLEAR; listing them changes nothing else the run
// writes.
TEST_F(ReplayTool, MusicListNamesThePassOfEachCall) {
  const std::string script = (kExamples / "win.keys").string();
  const std::string music = Path("music.txt").string();
  const std::string sounds = Path("sounds.txt").string();
  const std::string quietSounds = Path("quiet-sounds.txt").string();
  const ToolResult result = Run({script, "--trace", "-", "--sounds", sounds, "--music", music});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::vector<TraceRow> rows = ParseTrace(result.out);
  std::size_t clear = 0;
  while (clear < rows.size() && rows[clear].scene != 2) ++clear;
  ASSERT_LT(clear, rows.size());
  // Starting the round gives two calls in pass 2, the new tune and a resume, in this order.
  EXPECT_EQ(read(music), "1 play title\n2 play meadow\n2 resume\n" +
                             std::to_string(rows[clear].pass) + " stop\n");
  // The same run without the music list; both the trace and the sound list have to come out the
  // same.
  const ToolResult quiet = Run({script, "--trace", "-", "--sounds", quietSounds});
  EXPECT_EQ(result.out, quiet.out);
  EXPECT_EQ(read(sounds), read(quietSounds));
}

TEST_F(ReplayTool, ExampleLosesInAHoleNotOnASpike) {
  const std::vector<TraceRow> rows = RunTrace((kExamples / "lose-in-a-hole.keys").string());
  std::size_t over = 0;
  while (over < rows.size() && rows[over].scene != 3) ++over;
  ASSERT_LT(over, rows.size()) << "the round never ended";
  // The row before the loss is read next, so there has to be one.
  ASSERT_GT(over, 0u);
  // The round state is reset in the pass that ends it: look at the pass
  // before, sinking in a hole, and at the step that takes it off the screen.
  const TraceRow& last = rows[over - 1];
  EXPECT_EQ(last.scene, 1);
  EXPECT_EQ(last.jumpPhase, 0);
  // The player stands at 352, as the end of the ground jump shows, and y grows downwards: a larger
  // value is below the ground.
  EXPECT_GT(last.playerY, 352.0f);
  EXPECT_TRUE(sr::InAny(sr::ShippedStage().rules.holes, last.worldX)) << last.worldX;
  // Works out the step that the trace no longer shows: the fall speed grows by 3 and is added to
  // the track's height. Past 480 the player is below the screen.
  const float nextY = last.trackY + (last.fallSpeed + 3.0f);
  EXPECT_GT(nextY, 480.0f);
  // Neither the last traced position nor the computed one touches a hazard zone, so a spike cannot
  // be what ended the round.
  for (const sr::HazardZone& zone : sr::ShippedStage().rules.zones) {
    EXPECT_FALSE(zone.Contains(last.worldX, last.playerY));
    EXPECT_FALSE(zone.Contains(last.worldX, nextY));
  }
  // Starts at the second row, since the first pass can still belong to the menu. After it there is
  // one unbroken round up to the loss.
  for (std::size_t i = 1; i < over; ++i) EXPECT_EQ(rows[i].scene, 1) << "pass " << rows[i].pass;
}

TEST_F(ReplayTool, ExampleWinEndsOnTheClearScreenAtEnter) {
  const fs::path script = kExamples / "win.keys";
  if (!fs::exists(script)) GTEST_SKIP() << script << " not written yet";
  const std::vector<TraceRow> rows = RunTrace(script.string());
  ExpectEndedByEnter(ExampleLines(script), rows);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows.back().scene, 2);
  bool played = false;
  for (const TraceRow& row : rows) {
    // Checked for every pass, because a script that loses, starts again and then wins would end on
    // the same screen.
    EXPECT_NE(row.scene, 3) << "pass " << row.pass << ": the winning run never loses";
    played = played || row.scene == 1;
  }
  EXPECT_TRUE(played);
}

// Another stage plays from its file: its winning script wins it, and the
// same script on the shipped stage does not; a bad stage file is one line.
TEST_F(ReplayTool, StageFileIsPlayedInsteadOfTheShippedStage) {
  const fs::path stage = kStages / "01-first-steps.stage";
  const fs::path script = kStages / "01-first-steps.keys";
  const ToolResult won = Run({script.string(), "--stage", stage.string(), "--trace", "-"});
  ASSERT_EQ(won.exitCode, 0) << won.err;
  const std::vector<TraceRow> rows = ParseTrace(won.out);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().scene, 2);
  // The same keys on the shipped stage. If they won there too, the first run would not show that
  // the stage file was used.
  const std::vector<TraceRow> shipped = RunTrace(script.string());
  ASSERT_FALSE(shipped.empty());
  EXPECT_NE(shipped.back().scene, 2);

  const std::string bad = WriteScript("bad.stage", "scroll-runner-stage 1\ngrid 5\n");
  const ToolResult refused = Run({script.string(), "--stage", bad, "--trace", "-"});
  EXPECT_EQ(refused.exitCode, 2);
  // Not even the trace's header is written, so the stage is checked before any output begins.
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "scroll-runner-replay: " + bad + ":2:6: 5 columns: a stage has 20 to 2000\n");
}

}  // namespace
}  // namespace replay
