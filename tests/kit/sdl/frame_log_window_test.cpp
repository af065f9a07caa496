// The frame log's key lines, which the window benchmark's latency figures
// stand on: each key names the present that first showed a pass that read
// it, and its time falls between the pass before the one that read it and
// the present it names. And its line on the renderer.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "kit/sdl/renderer_cost.h"
#include "kit/sdl/sdl_kit.h"
#include "tests/support/pad_window_steps.h"

namespace {

struct KeyLine {
  long long at = 0;
  long long present = 0;         // as the line names it
  long long presentsBefore = 0;  // present lines above it
  std::string change;
};

struct ParsedLog {
  std::vector<long long> presents;
  std::vector<KeyLine> keys;
  std::vector<std::string> renderer;  // the renderer lines, whole
  std::vector<long long> presentsBeforeRenderer;
};

ParsedLog ReadLog(const std::string& path) {
  ParsedLog log;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    if (line.rfind("key ", 0) == 0) {
      KeyLine key;
      std::string word;
      fields >> word >> key.at >> key.present >> key.change;
      key.presentsBefore = static_cast<long long>(log.presents.size());
      log.keys.push_back(key);
    } else if (line.rfind("renderer ", 0) == 0) {
      log.renderer.push_back(line);
      log.presentsBeforeRenderer.push_back(static_cast<long long>(log.presents.size()));
    } else {
      long long at = 0;
      fields >> at;
      log.presents.push_back(at);
    }
  }
  return log;
}

void PushKey(SDL_Scancode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  SDL_PushEvent(&event);
}

TEST(FrameLogWindow, KeysNameThePresentThatShowsThem) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  padtest::TempDir folder;
  const std::string path = folder / "frames.log";
  padtest::ScopedEnv log("SCROLL_RUNNER_FRAME_LOG", path);
  kit::SdlKit kit;
  padtest::StartKit(kit);
  if (HasFatalFailure()) return;
  padtest::Pass(kit);
  padtest::Pass(kit);

  // Taken in by the pass's messages, by its key reading, and as a tap.
  PushKey(SDL_SCANCODE_RIGHT, true);
  EXPECT_EQ(padtest::Pass(kit).keys, "right");
  EXPECT_EQ(kit.PresentFrame(), 0);
  EXPECT_EQ(kit.PumpMessages(), 0);
  PushKey(SDL_SCANCODE_RIGHT, false);
  kit::KeySet keys{};
  EXPECT_EQ(kit.ReadKeys(keys), 0);
  EXPECT_EQ(padtest::Names(keys), "");
  PushKey(SDL_SCANCODE_SPACE, true);
  PushKey(SDL_SCANCODE_SPACE, false);
  EXPECT_EQ(padtest::Pass(kit).keys, "space");
  padtest::Pass(kit);
  EXPECT_EQ(kit.EndKit(), 0);

  const ParsedLog parsed = ReadLog(path);
  ASSERT_EQ(parsed.keys.size(), 4u);
  const char* const changes[] = {"down", "up", "down", "up"};
  for (std::size_t i = 0; i < parsed.keys.size(); ++i) {
    SCOPED_TRACE("key line " + std::to_string(i + 1));
    const KeyLine& key = parsed.keys[i];
    EXPECT_EQ(key.change, changes[i]);
    // The next present the log writes, counting from 1.
    EXPECT_EQ(key.present, key.presentsBefore + 1);
    ASSERT_LE(key.present, static_cast<long long>(parsed.presents.size()));
    // SDL stamps in whole milliseconds of a clock of its own, and the kit
    // turns the stamp's age into its clock's time: the two truncations and
    // the two clocks put it up to a millisecond or so either way (1.2 ms seen
    // on a loaded machine), far less than a pass. Each key was pushed after
    // the pass before the one that read it had shown its picture, and before
    // the picture it names.
    constexpr long long kStampSlack = 3000;
    ASSERT_GE(key.presentsBefore, 2);
    EXPECT_GE(key.at + kStampSlack,
              parsed.presents[static_cast<std::size_t>(key.presentsBefore - 2)]);
    EXPECT_LE(key.at, parsed.presents[static_cast<std::size_t>(key.present - 1)] + kStampSlack);
  }
}

// A second of passes after the window opens, one line says which renderer
// draws at which size, how it paces, what that costs and why.
TEST(FrameLogWindow, ARendererLineAfterTheFirstSecond) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  padtest::TempDir folder;
  const std::string path = folder / "frames.log";
  padtest::ScopedEnv log("SCROLL_RUNNER_FRAME_LOG", path);
  kit::SdlKit kit;
  ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
  for (int pass = 0; pass < kit::RendererCost::kPasses + 5; ++pass) padtest::Pass(kit);
  EXPECT_EQ(kit.EndKit(), 0);

  const ParsedLog parsed = ReadLog(path);
  ASSERT_EQ(parsed.renderer.size(), 1u);
  EXPECT_TRUE(std::regex_match(parsed.renderer[0],
                               std::regex("renderer [a-z0-9_]+ [0-9]+x[0-9]+, (timed|vsync) "
                                          "pacing: [0-9]+[.][0-9][0-9] ms of CPU a pass over 60 "
                                          "passes [(].+[)]")))
      << parsed.renderer[0];
  // Counted from the first present, or later where a window manager or the
  // vsync's trial made the kit choose again.
  EXPECT_GE(parsed.presentsBeforeRenderer[0], kit::RendererCost::kPasses);
}

// A window either renderer can draw draws a stretch with each, keeps the
// cheaper, says so in one line, and never loses the picture it shows: a
// held picture, drawn once, is there still after the switch, and the images
// draw again from the renderer kept.
TEST(FrameLogWindow, BothRenderersTriedTheCheaperKeptThePictureWithIt) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  padtest::TempDir folder;
  const std::string path = folder / "frames.log";
  padtest::ScopedEnv log("SCROLL_RUNNER_FRAME_LOG", path);
  padtest::ScopedEnv driver("SDL_RENDER_DRIVER", std::nullopt);
  padtest::ScopedEnv pacing("SCROLL_RUNNER_PACING", std::nullopt);
  kit::SdlKitOptions options;
  options.tryBothRenderers = true;
  options.imageDirs = {ASSETS_DIR};
  kit::SdlKit kit(options);
  ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
  const int hero = kit.LoadImageFile("hito.png");
  ASSERT_GE(hero, 0);
  constexpr kit::Color kRed = 0xFFFF0000;
  constexpr kit::Color kBlue = 0xFF0000FF;
  const auto draw = [&] {
    EXPECT_EQ(kit.ClearBackBuffer(), 0);
    EXPECT_EQ(kit.DrawFilledBox(10, 10, 60, 40, kRed), 0);
    EXPECT_EQ(kit.DrawFilledBox(600, 440, 640, 480, kBlue), 0);
    EXPECT_EQ(kit.DrawImage(300, 200, hero), 0);
  };
  draw();
  const kit::Color heroPixel = kit.ReadPixel(316, 216);
  ASSERT_NE(heroPixel, 0xFF000000u);
  // Held: presented again and again, never drawn, while both are tried.
  for (int pass = 0; pass < 4 * kit::RendererCost::kPasses && ReadLog(path).renderer.empty();
       ++pass) {
    padtest::Pass(kit);
  }
  EXPECT_EQ(kit.ReadPixel(20, 20), kRed);
  EXPECT_EQ(kit.ReadPixel(639, 479), kBlue);
  EXPECT_EQ(kit.ReadPixel(316, 216), heroPixel);
  EXPECT_EQ(kit.ReadPixel(100, 100), 0xFF000000u);
  draw();
  EXPECT_EQ(kit.ReadPixel(316, 216), heroPixel);
  padtest::Pass(kit);
  EXPECT_EQ(kit.EndKit(), 0);

  const ParsedLog parsed = ReadLog(path);
  ASSERT_EQ(parsed.renderer.size(), 1u);
  EXPECT_TRUE(std::regex_match(
      parsed.renderer[0],
      std::regex("renderer [a-z0-9_]+ 640x480, (timed|vsync) pacing: [0-9]+[.][0-9][0-9] ms of "
                 "CPU a pass against [0-9]+[.][0-9][0-9] ms with [a-z0-9_]+, over 60 passes each "
                 "[(].+[)]")))
      << parsed.renderer[0];
}

}  // namespace
