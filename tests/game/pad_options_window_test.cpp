// A pad alone reaches the options in the real window: its Back on the title
// menu opens them, and Back or B leaves them for the title again. The game's
// own frame loop runs on the SDL kit with a virtual pad plugged in; the
// player's choices are kept in memory.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/frame_loop.h"
#include "kit/sdl/sdl_kit.h"
#include "tests/support/memory_choices.h"
#include "tests/support/pad_window_steps.h"
#include "tests/support/virtual_pad.h"

namespace {

using padtest::VirtualPad;

// One press or release of a button, and the screen held after that pass.
struct PadStep {
  const char* name;
  SDL_GameControllerButton button;
  bool down;
  sr::HeldMenu shown;
};

// clang-format off
constexpr PadStep kSteps[] = {
  // what                               button                      down   screen held after
  {"back opens the options",            SDL_CONTROLLER_BUTTON_BACK, true,  sr::HeldMenu::Options},
  {"back let go",                       SDL_CONTROLLER_BUTTON_BACK, false, sr::HeldMenu::Options},
  {"east button goes back",             SDL_CONTROLLER_BUTTON_B,    true,  sr::HeldMenu::None},
  {"east button let go",                SDL_CONTROLLER_BUTTON_B,    false, sr::HeldMenu::None},
  {"back opens them again",             SDL_CONTROLLER_BUTTON_BACK, true,  sr::HeldMenu::Options},
  {"back let go again",                 SDL_CONTROLLER_BUTTON_BACK, false, sr::HeldMenu::Options},
  {"back goes back",                    SDL_CONTROLLER_BUTTON_BACK, true,  sr::HeldMenu::None},
  {"back held on the title opens none", SDL_CONTROLLER_BUTTON_BACK, true,  sr::HeldMenu::None},
  {"back let go on the title",          SDL_CONTROLLER_BUTTON_BACK, false, sr::HeldMenu::None},
};
// clang-format on

// Plugs the pad in at the first pass and waits until the kit has opened it
// and the window has the focus (SDL drops presses before that); then one
// step a pass.
class PadSteps final : public sr::PassObserver {
 public:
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
    EXPECT_EQ(game.scene, sr::Scene::Menu) << step.name;
    return ++done_ < std::size(kSteps);
  }

  bool started() const { return started_; }
  std::size_t done() const { return done_; }

 private:
  static constexpr int kMaxWait = 600;
  std::optional<VirtualPad> pad_;
  bool started_ = false;
  int waited_ = 0;
  std::size_t done_ = 0;
};

TEST(PadOptionsWindow, BackOnTheTitleOpensTheOptionsAndLeavesThem) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  kit::SdlKitOptions options;
  options.imageDirs = {ASSETS_DIR};
  kit::SdlKit window(options);
  sr::testing::MemoryChoices choices;
  sr::Game game;
  game.extras.choices = &choices;
  PadSteps steps;
  ASSERT_EQ(sr::RunGame(window, game, &steps), 0) << window.LastError();
  ASSERT_TRUE(steps.started()) << "the pad was never ready to play";
  EXPECT_EQ(steps.done(), std::size(kSteps));
  EXPECT_TRUE(choices.changes.empty()) << "going in and out changed a choice";
}

}  // namespace
