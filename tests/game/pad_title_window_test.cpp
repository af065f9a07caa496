// A pad alone on the title menu in the real window: A chooses the lit entry
// as Enter does, and the press that chose is no jump in the round it
// started; a fresh A there jumps, and the record holds what the game read.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "game/frame_loop.h"
#include "kit/sdl/sdl_kit.h"
#include "tests/support/pad_window_steps.h"
#include "tests/support/virtual_pad.h"

namespace {

using padtest::VirtualPad;

constexpr auto kA = SDL_CONTROLLER_BUTTON_A;
constexpr auto kDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
constexpr auto kUp = SDL_CONTROLLER_BUTTON_DPAD_UP;
constexpr auto kB = SDL_CONTROLLER_BUTTON_B;
constexpr auto kMenu = sr::Scene::Menu;
constexpr auto kPlay = sr::Scene::Playing;

// One press or release, and what the game read and shows after that pass.
struct PadStep {
  const char* name;
  SDL_GameControllerButton button;
  bool down;
  sr::Scene scene;
  bool enter;  // Enter held in the pass
  bool space;  // Space held in the pass
};

// clang-format off
constexpr PadStep kSteps[] = {
  // what                                  button  down   scene                  enter  space
  {"D-pad down lights the instructions",   kDown,  true,  kMenu,                 false, false},
  {"D-pad let go",                         kDown,  false, kMenu,                 false, false},
  {"A opens the instructions",             kA,     true,  sr::Scene::HowToPlay,  true,  false},
  {"A held there does nothing more",       kA,     true,  sr::Scene::HowToPlay,  false, false},
  {"A let go",                             kA,     false, sr::Scene::HowToPlay,  false, false},
  {"B goes back to the title",             kB,     true,  kMenu,                 false, false},
  {"B let go",                             kB,     false, kMenu,                 false, false},
  {"D-pad up lights the start",            kUp,    true,  kMenu,                 false, false},
  {"D-pad up let go",                      kUp,    false, kMenu,                 false, false},
  {"A starts the round",                   kA,     true,  kPlay,                 true,  false},
  {"the choosing A held is no jump",       kA,     true,  kPlay,                 false, false},
  {"still no jump",                        kA,     true,  kPlay,                 false, false},
  {"A let go",                             kA,     false, kPlay,                 false, false},
  {"a fresh A jumps",                      kA,     true,  kPlay,                 false, true},
  {"and is no Enter",                      kA,     true,  kPlay,                 false, true},
};
// clang-format on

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
    EXPECT_EQ(game.scene, step.scene) << step.name;
    EXPECT_EQ(sr::Held(game.input, kit::Key::Enter), step.enter) << step.name;
    EXPECT_EQ(sr::Held(game.input, kit::Key::Space), step.space) << step.name;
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

TEST(PadTitleWindow, AChoosesOnTheTitleAndItsPressIsNoJump) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  kit::SdlKitOptions options;
  options.imageDirs = {ASSETS_DIR};
  kit::SdlKit window(options);
  sr::Game game;
  PadSteps steps;
  ASSERT_EQ(sr::RunGame(window, game, &steps), 0) << window.LastError();
  ASSERT_TRUE(steps.started()) << "the pad was never ready to play";
  EXPECT_EQ(steps.done(), std::size(kSteps));
}

}  // namespace
