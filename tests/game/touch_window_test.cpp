// A touch screen in the real window, full HD: SDL's finger events pushed as
// a touch screen sends them. The first touch brings the controls and does
// nothing else; a tap on "ゲームスタート" starts the round by the keys it
// taps; the touch controls beside the picture hold Right, and Space with a
// second finger, as the keyboard's keys would; a key pressed puts them
// away, letting go of what they held. In a full HD window the controls
// are beside the picture, in one it fills, over its corners. TOUCH_SHOT
// names the start of a file name for a picture of each with the controls
// shown (TOUCH_SHOT-1920.png, TOUCH_SHOT-640.png).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/pointer_menus.h"
#include "kit/sdl/sdl_kit.h"
#include "tests/support/pad_window_steps.h"

namespace {

// A window's size, where the picture sits in it and at what scale, and
// where the touch controls' right and jump buttons are.
struct TouchWindowCase {
  int width, height;
  int pictureX, pictureY, scale;
  int rightX, jumpX, buttonY;
};

// Full HD: the picture at 2x in the middle, the controls in the columns
// beside it. 640 x 480: the picture fills the window, the controls sit over
// its lower corners.
constexpr TouchWindowCase kFullHd{1920, 1080, 320, 60, 2, 240, 1760, 700};
constexpr TouchWindowCase kSmall{640, 480, 0, 0, 1, 144, 560, 432};

TouchWindowCase shown = kFullHd;

void PushFinger(Uint32 type, SDL_FingerID finger, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 7;
  event.tfinger.fingerId = finger;
  event.tfinger.x = static_cast<float>(x) / static_cast<float>(shown.width);
  event.tfinger.y = static_cast<float>(y) / static_cast<float>(shown.height);
  event.tfinger.pressure = 1.0f;
  SDL_PushEvent(&event);
}

void PushKey(Uint32 type, SDL_Scancode code) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = code;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&event);
}

// A finger's tap on a point of the picture.
void TapPicture(SDL_FingerID finger, int x, int y) {
  const int atX = shown.pictureX + shown.scale * x, atY = shown.pictureY + shown.scale * y;
  PushFinger(SDL_FINGERDOWN, finger, atX, atY);
  PushFinger(SDL_FINGERUP, finger, atX, atY);
}

struct TouchStep {
  const char* name;
  std::function<void()> push;
  std::function<bool(const sr::Game&)> reached;
};

bool Holds(const sr::Game& game, kit::Key key) { return sr::Held(game.input, key); }

class TouchSteps final : public sr::PassObserver {
 public:
  explicit TouchSteps(std::vector<TouchStep> steps) : steps_(std::move(steps)) {}

  void BeforePass(sr::Game&) override {
    if (!started_) {
      started_ = padtest::WindowHasFocus() && ++waited_ > 10;
      if (!started_) return;
    }
    if (!pushed_) steps_[done_].push();
    pushed_ = true;
  }

  bool AfterPass(const sr::Game& game) override {
    if (!started_) return waited_ < kMaxPasses;
    const TouchStep& step = steps_[done_];
    if (!step.reached(game)) {
      EXPECT_LT(++tries_, kMaxPasses) << step.name;
      return tries_ < kMaxPasses;
    }
    if (step.name == std::string("two fingers hold right and jump")) TakeShot();
    tries_ = 0;
    pushed_ = false;
    return ++done_ < steps_.size();
  }

  std::size_t done() const { return done_; }

 private:
  static void TakeShot() {
    const char* shot = std::getenv("TOUCH_SHOT");
    if (shot == nullptr || *shot == '\0') return;
    const std::string file = std::string(shot) + "-" + std::to_string(shown.width) + ".png";
    const std::string command = "import -window root '" + file + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }

  static constexpr int kMaxPasses = 600;
  std::vector<TouchStep> steps_;
  bool started_ = false;
  bool pushed_ = false;
  int waited_ = 0;
  int tries_ = 0;
  std::size_t done_ = 0;
};

void PlayByTouch(const TouchWindowCase& window) {
  shown = window;
  padtest::TempDir folder;
  padtest::ScopedEnv home("XDG_CONFIG_HOME", folder.path());
  kit::SdlKitOptions options;
  options.imageDirs = {ASSETS_DIR};
  options.settings.windowWidth = window.width;
  options.settings.windowHeight = window.height;
  kit::SdlKit kit(options);
  sr::Game game;
  sr::WatchEntriesForPointer();
  using kit::Key;
  const std::vector<TouchStep> steps = {
      {"the first touch only brings the controls", [] { TapPicture(1, 300, 208); },
       // Still on the title six passes on, where a tap would have started.
       [passes = 0](const sr::Game& g) mutable {
         return g.scene == sr::Scene::Menu && ++passes >= 6;
       }},
      {"a tap on the lit entry starts the round", [] { TapPicture(2, 300, 208); },
       [](const sr::Game& g) { return g.scene == sr::Scene::Playing; }},
      {"right is held", [] { PushFinger(SDL_FINGERDOWN, 3, shown.rightX, shown.buttonY); },
       [](const sr::Game& g) { return Holds(g, Key::Right) && !Holds(g, Key::Space); }},
      {"two fingers hold right and jump",
       [] { PushFinger(SDL_FINGERDOWN, 4, shown.jumpX, shown.buttonY); },
       [](const sr::Game& g) { return Holds(g, Key::Right) && Holds(g, Key::Space); }},
      {"jump let go, right still held",
       [] { PushFinger(SDL_FINGERUP, 4, shown.jumpX, shown.buttonY); },
       [](const sr::Game& g) { return Holds(g, Key::Right) && !Holds(g, Key::Space); }},
      {"a key puts the controls away and lets go of right",
       [] {
         PushKey(SDL_KEYDOWN, SDL_SCANCODE_F5);
         PushKey(SDL_KEYUP, SDL_SCANCODE_F5);
       },
       [](const sr::Game& g) { return !Holds(g, Key::Right); }},
      {"the finger's lift after that presses nothing",
       [] { PushFinger(SDL_FINGERUP, 3, shown.rightX, shown.buttonY); },
       [](const sr::Game& g) { return !Holds(g, Key::Right) && g.scene == sr::Scene::Playing; }},
  };
  TouchSteps observer(steps);
  ASSERT_EQ(sr::RunGame(kit, game, &observer), 0) << kit.LastError();
  EXPECT_EQ(observer.done(), steps.size());
  sr::ListenToEntries(nullptr);
}

TEST(TouchWindow, BesideThePictureInFullHd) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  PlayByTouch(kFullHd);
}

TEST(TouchWindow, OverThePicturesCornersWhereItFillsTheWindow) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  PlayByTouch(kSmall);
}

}  // namespace
