/*
 * Pins down the text the replay tool writes for floats, trace lines, draw calls and sounds. Each
 * test appends to a string through the formatter and compares the result whole, so a changed space
 * or line end fails. Trace lines come from a Game with a few fields set, the call and sound logs
 * from a headless kit that was given calls just before.
 */
#include "tools/replay/replay_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace replay {
namespace {

std::string WithPrintf(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string Formatted(float value) {
  std::string out;
  AppendFloat(out, value);
  return out;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

TEST(ReplayFormat, FloatsPrintAsPrintfWouldAndReadBackExactly) {
  // Edges picked by hand: -0.0f must keep its sign, 1e-45f is the smallest float above zero and
  // 3.4028235e38f the largest finite one. 123456789.0f, held as 123456792, still prints in plain
  // digits, while 1e9f needs a tenth digit and turns to an exponent.
  std::vector<float> values = {0.0f,          -0.0f, 352.0f,       344.14804f, -2560.0f, 1e-45f,
                               3.4028235e38f, 0.1f,  123456789.0f, 1e9f,       1e-5f,    0.0001f};
  std::mt19937 random(12345);
  for (int i = 0; i < 200000; ++i) {
    // Random bits instead of random numbers, so tiny and huge values turn up as often as those
    // near 1.
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (value == value) values.push_back(value);  // NaNs never reach a trace
  }
  for (float value : values) {
    const std::string text = Formatted(value);
    ASSERT_EQ(text, WithPrintf(value)) << "bits " << std::bit_cast<std::uint32_t>(value);
    // Bits are compared because 0.0f == -0.0f holds and would hide a lost sign.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)),
              std::bit_cast<std::uint32_t>(value))
        << text;
  }
}

TEST(ReplayFormat, TraceLineHasOneFieldPerHeaderColumn) {
  sr::Game game;
  game.scene = sr::Scene::GameOver;
  game.round.worldX = 838.5f;
  game.round.jumpPhase = sr::JumpPhase::Falling;
  game.round.platformJumpTick = 7;
  game.menu.menuCursor = 2;
  std::string line;
  // 4294967297 is 2^32 + 1, so a pass number cut to 32 bits would print as 1.
  AppendTraceLine(line, 4294967297ull, game);
  EXPECT_EQ(line, "4294967297 3 838.5 352 352 40 0 0 4 0 7 0 0 2\n");

  std::vector<std::string> header = Words(kTraceHeader);
  ASSERT_EQ(header.at(0), "#");
  header.erase(header.begin());
  EXPECT_EQ(header.size(), Words(line).size());
  EXPECT_EQ(header.front(), "pass");
  EXPECT_EQ(header.back(), "menuCursor");
}

TEST(ReplayFormat, CallLogLinesNameImagesAndPackColours) {
  kit::HeadlessKit kit;
  ASSERT_EQ(kit.InitKit(), 0);
  const int hero = kit.LoadImageFile("hito.png");
  kit.ClearBackBuffer();
  kit.DrawImage(39, -352, hero);
  kit.DrawImage(0, 0, 17);  // never loaded
  kit.DrawImage(0, 0, -1);  // a failed load
  kit.DrawFilledBox(-5, 6, 7, 8, kit::MakeColor(1, 2, 255));
  kit.DrawTextAt(9, 10, kit::MakeColor(255, 255, 0), "ゲーム スタート");
  std::string log;
  AppendCallLog(log, 12, kit);
  EXPECT_EQ(log,
            "pass 12\n"
            "image 39 -352 hito.png\n"
            "image 0 0 -\n"
            "image 0 0 -\n"
            "box -5 6 7 8 0102ff\n"
            "text 9 10 ffff00 ゲーム スタート\n");

  // Clearing starts the kit's list of calls afresh, which is why pass 13 does not repeat the lines
  // of pass 12.
  kit.ClearBackBuffer();
  log.clear();
  AppendCallLog(log, 13, kit);
  EXPECT_EQ(log, "pass 13\n") << "a pass that draws nothing still has its line";
}

TEST(ReplayFormat, SoundLinesNameEachEffectOfThePassInOrder) {
  kit::HeadlessKit kit;
  ASSERT_EQ(kit.InitKit(), 0);
  kit.PresentFrame();
  kit.PlaySound(kit::Sound::MenuChoose);
  kit.PlaySound(kit::Sound::Jump);
  kit.PlaySound(kit::Sound::Jump);
  std::string log;
  // Two jumps in one pass must give two lines; repeats are not merged.
  AppendSoundLines(log, 4294967297u, kit);
  EXPECT_EQ(log, "4294967297 choose\n4294967297 jump\n4294967297 jump\n");

  kit.PresentFrame();  // the next pass asked for nothing
  log.clear();
  AppendSoundLines(log, 4294967298u, kit);
  EXPECT_EQ(log, "") << "a silent pass writes no line";
}

}  // namespace
}  // namespace replay
