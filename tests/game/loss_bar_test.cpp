// The GAME OVER bar: stage points to picture columns at both ends, what the
// bar draws, and when the game draws it: never on the built-in stage with
// the default settings (its GAME OVER keeps its picture), on any other, and
// with this session's earlier losses on it.
#include "screens/loss_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/history_follow.h"
#include "kit/headless/headless_kit.h"
#include "record/key_script.h"
#include "record/script_cursor.h"
#include "settings/game_settings.h"
#include "shared/colors.h"
#include "shared/text_layout.h"
#include "stage/shipped_stage.h"
#include "stage/stage_file.h"
#include "stage/stage_shelf.h"

namespace sr {
namespace {

TEST(LossBar, StagePointsMapToColumnsFromTheFirstToTheLast) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float x;
    int width;
    int column;
  } cases[] = {
      {0.0f, 3200, 0},        {-40.0f, 3200, 0},    {kNaN, 3200, 0},      {4.9f, 3200, 0},
      {5.0f, 3200, 1},        {1600.0f, 3200, 320}, {3194.9f, 3200, 638}, {3195.0f, 3200, 639},
      {3200.0f, 3200, 639},   {1e30f, 3200, 639},   {639.0f, 640, 639},   {640.0f, 640, 639},
      {63999.0f, 64000, 639}, {100.0f, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LossBarColumn(c.x, c.width), c.column) << c.x << " of " << c.width;
  }
}

std::vector<kit::DrawCall> Boxes(const kit::HeadlessKit& kit, kit::Color color) {
  std::vector<kit::DrawCall> boxes;
  for (const kit::DrawCall& call : kit.Calls()) {
    if (call.kind == kit::DrawCall::Kind::Box && call.color == color) boxes.push_back(call);
  }
  return boxes;
}

std::vector<std::string> Texts(const kit::HeadlessKit& kit) {
  std::vector<std::string> texts;
  for (const kit::DrawCall& call : kit.Calls()) {
    if (call.kind == kit::DrawCall::Kind::Text) texts.push_back(call.text);
  }
  return texts;
}

TEST(LossBar, TheEndsOfTheStageAreTheEndsOfThePicture) {
  LossBarPicture picture;
  picture.stageWidth = 3200;
  picture.goalX = 3050.0f;
  picture.reached = 3199.0f;
  // Twelve at the start, one at the very end: a stack stops at ten.
  picture.earlier.assign(12, 0.0f);
  picture.earlier.push_back(3199.5f);
  kit::HeadlessKit kit;
  kit.InitKit();
  DrawLossBar(kit, picture, Language::English);

  const std::vector<kit::DrawCall> marker = Boxes(kit, colorYellow);
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0].x, 638);
  EXPECT_EQ(marker[0].x2, kScreenWidth);  // the last column and the one before

  std::vector<kit::DrawCall> blocks;
  for (const kit::DrawCall& call : kit.Calls()) {
    if (call.kind == kit::DrawCall::Kind::Box && call.y2 <= kLossBarTrackTop &&
        call.color != colorYellow && call.color != colorWhite) {
      blocks.push_back(call);
    }
  }
  ASSERT_EQ(blocks.size(), 11u);  // ten stacked at column 0, one at the end
  EXPECT_EQ(std::count_if(blocks.begin(), blocks.end(), [](const auto& b) { return b.x == 0; }),
            10);
  EXPECT_EQ(blocks.back().x, kScreenWidth - kLossBarBucket);
  for (const kit::DrawCall& call : kit.Calls()) {
    if (call.kind != kit::DrawCall::Kind::Box) continue;
    EXPECT_GE(call.x, 0);
    EXPECT_LE(call.x2, kScreenWidth);
    EXPECT_LT(call.y, call.y2);
    EXPECT_LE(call.y2, kScreenHeight);
  }
  const std::vector<std::string> texts = Texts(kit);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "Yellow: this round   red: your last 13 losses here");
}

TEST(LossBar, TheCaptionFitsInBothLanguages) {
  for (const Language language : {Language::Japanese, Language::English}) {
    LossBarPicture picture;
    picture.stageWidth = 3200;
    for (const std::size_t earlier : {std::size_t{0}, std::size_t{100}}) {
      picture.earlier.assign(earlier, 100.0f);
      kit::HeadlessKit kit;
      kit.InitKit();
      DrawLossBar(kit, picture, language);
      for (const kit::DrawCall& call : kit.Calls()) {
        if (call.kind != kit::DrawCall::Kind::Text) continue;
        EXPECT_GE(call.x, 0) << call.text;
        EXPECT_LE(call.x + TextWidth(call.text), kScreenWidth) << call.text;
        // Below GAME OVER's lines, above the bar.
        EXPECT_GT(call.y, 264 + kLineHeight) << call.text;
        EXPECT_LT(call.y + kLineHeight, kLossBarTrackTop - 3 * kLossBarMostStacked - 4);
      }
    }
  }
}

// A flat road of 30 columns with spikes on the ground at column 16 (x 512).
const Stage& SpikyRoad() {
  static const Stage& road = []() -> const Stage& {
    std::string text =
        "scroll-runner-stage 1\nname-ja とげのみち\nname-en Spiky Road\nauthor Test\ngrid 30\n";
    for (int row = 0; row < kStageRows; ++row) {
      std::string cells(30, row < 12 ? '.' : row == 12 ? '2' : '1');
      if (row == 10 || row == 11) cells.replace(26, 2, "77");
      if (row == 11) cells[16] = '6';
      text += cells + "\n";
    }
    text += "zone 480 544 320 384\ngoal 800\nscroll-end 320\n";
    StageRead read = ParseStageText(text, "road.stage");
    EXPECT_TRUE(read.stage) << read.error;
    return KnownStages().Add(std::move(*read.stage), false, "road.stage");
  }();
  return road;
}

// The game in the window as far as the bar goes: the settings a new player
// has, and a history kept.
struct WindowGame {
  explicit WindowGame(const Stage& stage, bool history = true) {
    game.stage = &stage;
    game.extras.settings = GameSettingsTable().Defaults();
    if (history) {
      book.NoRecords();
      game.extras.history = &book;
    }
    kit.InitKit();
    StartUp(kit, game);
  }
  // The script's passes; the calls of the last stay in the kit.
  void Play(const std::string& script) {
    const ParsedScript parsed = ParseKeyScript(script);
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    for (ScriptCursor cursor(parsed.lines); cursor.HasPass(); cursor.Advance()) {
      kit.SetKeys(cursor.keys());
      RunPass(kit, game);
    }
  }
  HistoryBook book;
  kit::HeadlessKit kit;
  Game game;
};

void ExpectSameCalls(const std::vector<kit::DrawCall>& a, const std::vector<kit::DrawCall>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_TRUE(a[i].kind == b[i].kind && a[i].x == b[i].x && a[i].y == b[i].y &&
                a[i].x2 == b[i].x2 && a[i].y2 == b[i].y2 && a[i].handle == b[i].handle &&
                a[i].color == b[i].color && a[i].text == b[i].text && a[i].opacity == b[i].opacity)
        << "call " << i;
  }
}

constexpr char kIntoSpikes[] = "1 enter\n200 right\n";
constexpr char kAgain[] = "1 retry\n200 right\n";

TEST(LossBar, TheBuiltInStagesGameOverKeepsItsPictureWithTheDefaultSettings) {
  WindowGame with(ShippedStage());
  WindowGame without(ShippedStage(), false);
  with.Play(kIntoSpikes);
  without.Play(kIntoSpikes);
  ASSERT_EQ(with.game.scene, Scene::GameOver);
  ASSERT_NE(with.game.lossBar, nullptr);  // kept, only not shown
  ExpectSameCalls(with.kit.Calls(), without.kit.Calls());

  with.game.extras.settings.lossBar = LossBarShown::Always;
  with.Play("1\n");
  EXPECT_EQ(Boxes(with.kit, colorYellow).size(), 1u);
}

TEST(LossBar, AnotherStagesGameOverShowsThisLossAndTheSessionsEarlierOnes) {
  WindowGame window(SpikyRoad());
  window.Play(kIntoSpikes);
  ASSERT_EQ(window.game.scene, Scene::GameOver);
  ASSERT_NE(window.game.lossBar, nullptr);
  const LossBarPicture first = *window.game.lossBar;
  EXPECT_EQ(first.stageWidth, 30 * 32);
  EXPECT_TRUE(first.earlier.empty());
  EXPECT_GT(first.reached, 448.0f);
  EXPECT_LT(first.reached, 544.0f);
  const std::vector<kit::DrawCall> marker = Boxes(window.kit, colorYellow);
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0].x + 1, LossBarColumn(first.reached, first.stageWidth));

  window.Play(kAgain);
  window.Play(kAgain);
  ASSERT_EQ(window.game.lossBar->earlier.size(), 2u);
  EXPECT_EQ(window.game.lossBar->earlier.front(), first.reached);
  const StageHistory history = window.book.Of(KnownStages().EntryOf(SpikyRoad())->hash);
  EXPECT_EQ(history.attempts, 3u);
  EXPECT_EQ(history.clears, 0u);
  EXPECT_EQ(history.losses.size(), 3u);

  window.game.extras.settings.lossBar = LossBarShown::Off;
  window.Play("1\n");
  EXPECT_TRUE(Boxes(window.kit, colorYellow).empty());

  // A stage the game does not keep (one under test in the editor) shows no
  // bar, not even the last stage's.
  const Stage unshelved = SpikyRoad();
  window.game.stage = &unshelved;
  window.game.extras.settings.lossBar = LossBarShown::Always;
  window.Play(kAgain);
  ASSERT_EQ(window.game.scene, Scene::GameOver);
  EXPECT_EQ(window.game.lossBar, nullptr);
  EXPECT_TRUE(Boxes(window.kit, colorYellow).empty());
}

}  // namespace
}  // namespace sr
