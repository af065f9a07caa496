// A pad alone reaches the stage select in the real window and plays a stage
// from it: the right shoulder button on the title opens the list, the D-pad
// moves, A plays the lit stage, and B goes back. The game's own frame loop
// runs on the SDL kit with a virtual pad plugged in.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/frame_loop.h"
#include "kit/sdl/sdl_kit.h"
#include "stage/stage_file.h"
#include "stage/stage_shelf.h"
#include "tests/support/memory_choices.h"
#include "tests/support/pad_window_steps.h"
#include "tests/support/virtual_pad.h"

namespace {

using padtest::VirtualPad;

// One press or release of a button, and what is shown after that pass.
struct PadStep {
  const char* name;
  SDL_GameControllerButton button;
  bool down;
  sr::HeldMenu shown;
  sr::Scene scene;
  int cursor;  // the list's, while it is shown
};

constexpr auto kShoulder = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
constexpr auto kDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
constexpr auto kList = sr::HeldMenu::Stages;
constexpr auto kNone = sr::HeldMenu::None;
constexpr auto kMenu = sr::Scene::Menu;

// clang-format off
constexpr PadStep kSteps[] = {
  // what                           button                   down   held   scene                 cursor
  {"RB opens the stage select",     kShoulder,               true,  kList, kMenu,                0},
  {"RB let go",                     kShoulder,               false, kList, kMenu,                0},
  {"east button goes back",         SDL_CONTROLLER_BUTTON_B, true,  kNone, kMenu,                0},
  {"east button let go",            SDL_CONTROLLER_BUTTON_B, false, kNone, kMenu,                0},
  {"RB opens it again",             kShoulder,               true,  kList, kMenu,                0},
  {"RB let go again",               kShoulder,               false, kList, kMenu,                0},
  {"D-pad down lights the second",  kDown,                   true,  kList, kMenu,                1},
  {"D-pad let go",                  kDown,                   false, kList, kMenu,                1},
  {"A chooses it",                  SDL_CONTROLLER_BUTTON_A, true,  kNone, kMenu,                1},
  {"the round starts on it",        SDL_CONTROLLER_BUTTON_A, false, kNone, sr::Scene::Playing,   1},
};
// clang-format on

class PadSteps final : public sr::PassObserver {
 public:
  explicit PadSteps(const sr::Stage& chosen) : chosen_(chosen) {}

  void BeforePass(sr::Game&) override {
    if (!pad_) pad_.emplace(VirtualPad::Controller());
    if (!started_) {
      started_ = pad_->attached() && padtest::WindowHasFocus() && padtest::KitOpened(*pad_);
      if (!started_) return;
    }
    const PadStep& step = kSteps[done_];
    pad_->Button(step.button, step.down);
  }

  bool AfterPass(const sr::Game& game) override {
    if (!started_) return ++waited_ < kMaxWait;
    const PadStep& step = kSteps[done_];
    EXPECT_EQ(game.held.shown, step.shown) << step.name;
    EXPECT_EQ(game.scene, step.scene) << step.name;
    if (step.shown == kList) {
      EXPECT_EQ(game.held.stages.cursor, step.cursor) << step.name;
    }
    if (step.scene == sr::Scene::Playing) {
      EXPECT_EQ(game.stage, &chosen_) << step.name;
    }
    return ++done_ < std::size(kSteps);
  }

  bool started() const { return started_; }
  std::size_t done() const { return done_; }

 private:
  static constexpr int kMaxWait = 600;
  const sr::Stage& chosen_;
  std::optional<VirtualPad> pad_;
  bool started_ = false;
  int waited_ = 0;
  std::size_t done_ = 0;
};

// A flat road of 20 columns.
const sr::Stage& Road() {
  std::string text =
      "scroll-runner-stage 1\nname-ja みち\nname-en Pad Road\nauthor Test\ngrid 20\n";
  for (int row = 0; row < sr::kStageRows; ++row)
    text += std::string(20, row < 12 ? '.' : '1') + "\n";
  sr::StageRead read = sr::ParseStageText(text + "goal 560\nscroll-end 0\n", "pad-road.stage");
  EXPECT_TRUE(read.stage) << read.error;
  return sr::KnownStages().Add(std::move(*read.stage), false, "pad-road.stage");
}

TEST(PadStagesWindow, RightShoulderOpensTheStageSelectAndAPlaysTheLitStage) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  kit::SdlKitOptions options;
  options.imageDirs = {ASSETS_DIR};
  kit::SdlKit window(options);
  sr::testing::MemoryChoices choices;
  const sr::Stage& road = Road();
  sr::StageChoices stages;
  for (const sr::Stage* stage : {&sr::ShippedStage(), &road}) {
    stages.stages.push_back(stage);
    stages.rows.push_back(
        {stage->header.nameJa, stage->header.nameEn, stage->columns, false, {}, false});
    stages.ghosts.push_back(nullptr);
  }
  sr::Game game;
  game.extras.choices = &choices;
  game.extras.stages = &stages;
  PadSteps steps(road);
  ASSERT_EQ(sr::RunGame(window, game, &steps), 0) << window.LastError();
  ASSERT_TRUE(steps.started()) << "the pad was never ready to play";
  EXPECT_EQ(steps.done(), std::size(kSteps));
}

}  // namespace
