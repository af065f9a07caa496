// Gamepads in a real window, without hardware: SDL's virtual joysticks are
// plugged in, pressed, leaned on and pulled out while the kit runs, and the
// game's keys and pause request must follow. Needs an X display (ctest runs
// it in a private Xvfb); skips itself without one.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "kit/sdl/sdl_kit.h"
#include "settings/rebinding.h"
#include "tests/support/pad_window_steps.h"
#include "tests/support/virtual_pad.h"

namespace {

using padtest::Connect;
using padtest::Pass;
using padtest::PassSeen;
using padtest::StartKit;
using padtest::VirtualPad;

TEST(GamepadWindow, ButtonsAndStickPressTheGameKeys) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  kit::SdlKitOptions options;
  ASSERT_EQ(options.settings.stickDeadZone, 12000);
  kit::SdlKit kit(options);
  StartKit(kit);
  VirtualPad pad = VirtualPad::Controller();
  Connect(kit, pad);
  if (HasFatalFailure()) return;

  using B = SDL_GameControllerButton;
  const auto button = [](B which, bool down) {
    return [=](VirtualPad& p) { p.Button(which, down); };
  };
  const auto stick = [](SDL_GameControllerAxis axis, Sint16 value) {
    return [=](VirtualPad& p) { p.Stick(axis, value); };
  };
  const struct {
    const char* name;
    std::function<void(VirtualPad&)> change;
    const char* keys;  // held in the pass after the change
    bool pause;
  } steps[] = {
      {"south button down", button(SDL_CONTROLLER_BUTTON_A, true), "space", false},
      {"south button still down", [](VirtualPad&) {}, "space", false},
      {"south button up", button(SDL_CONTROLLER_BUTTON_A, false), "", false},
      {"stick just past the dead zone, right", stick(SDL_CONTROLLER_AXIS_LEFTX, 12001), "right",
       false},
      {"stick back to the edge of the dead zone", stick(SDL_CONTROLLER_AXIS_LEFTX, 12000), "",
       false},
      {"stick at the left edge", stick(SDL_CONTROLLER_AXIS_LEFTX, -12000), "", false},
      {"stick full left", stick(SDL_CONTROLLER_AXIS_LEFTX, -32768), "left", false},
      {"stick full left and up", stick(SDL_CONTROLLER_AXIS_LEFTY, -32768), "left up", false},
      {"stick down, within the dead zone", stick(SDL_CONTROLLER_AXIS_LEFTY, 5000), "left", false},
      {"stick centred", stick(SDL_CONTROLLER_AXIS_LEFTX, 0), "", false},
      {"right stick is not the left", stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767), "", false},
      {"d-pad down", button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), "down", false},
      {"d-pad down and right", button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), "right down", false},
      {"d-pad let go",
       [](VirtualPad& p) {
         p.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
         p.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
       },
       "", false},
      {"start confirms and asks for the pause", button(SDL_CONTROLLER_BUTTON_START, true), "enter",
       true},
      {"start held asks no more", [](VirtualPad&) {}, "enter", false},
      {"start up", button(SDL_CONTROLLER_BUTTON_START, false), "", false},
      {"start again", button(SDL_CONTROLLER_BUTTON_START, true), "enter", true},
      {"start up again", button(SDL_CONTROLLER_BUTTON_START, false), "", false},
      {"east button goes back", button(SDL_CONTROLLER_BUTTON_B, true), "backspace", false},
      {"east button up", button(SDL_CONTROLLER_BUTTON_B, false), "", false},
      {"back button goes back", button(SDL_CONTROLLER_BUTTON_BACK, true), "backspace", false},
      {"back button up", button(SDL_CONTROLLER_BUTTON_BACK, false), "", false},
      {"west button is unbound", button(SDL_CONTROLLER_BUTTON_X, true), "", false},
      {"south button tapped between two passes",
       [](VirtualPad& p) {
         p.Button(SDL_CONTROLLER_BUTTON_A, true);
         VirtualPad::Report();
         p.Button(SDL_CONTROLLER_BUTTON_A, false);
       },
       "space", false},
      {"and gone in the pass after", [](VirtualPad&) {}, "", false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(pad);
    const PassSeen seen = Pass(kit);
    EXPECT_EQ(seen.keys, step.keys);
    EXPECT_EQ(seen.pause, step.pause);
  }
  EXPECT_EQ(kit.EndKit(), 0);
}

// Start confirms and pauses. Pressed after the loop took the pass's pause
// request but before it read the keys, it counts in the next pass for both:
// never as a confirm in this pass and a pause in the next, which would start
// a round from the menu and pause it at once.
TEST(GamepadWindow, StartBetweenThePauseAndTheKeysCountsInTheNextPassForBoth) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  kit::SdlKit kit{kit::SdlKitOptions{}};
  StartKit(kit);
  VirtualPad pad = VirtualPad::Controller();
  Connect(kit, pad);
  if (HasFatalFailure()) return;

  ASSERT_EQ(kit.PresentFrame(), 0);
  ASSERT_EQ(kit.PumpMessages(), 0);
  EXPECT_FALSE(kit.TakeRequests().pause);
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  VirtualPad::Report();
  kit::KeySet keys{};
  ASSERT_EQ(kit.ReadKeys(keys), 0);
  EXPECT_EQ(padtest::Names(keys), "");

  const PassSeen next = Pass(kit);
  EXPECT_TRUE(next.pause);
  EXPECT_EQ(next.keys, "enter");
  EXPECT_EQ(kit.EndKit(), 0);
}

// A button pressed while the kit waits for one is caught, not played, and
// bound with the new bindings it presses its action at once; the button it
// replaced lets go.
TEST(GamepadWindow, AButtonCaughtForBindingIsNotPlayed) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  kit::SdlKit kit;
  StartKit(kit);
  VirtualPad pad = VirtualPad::Controller();
  Connect(kit, pad);
  if (HasFatalFailure()) return;

  using B = SDL_GameControllerButton;
  const auto press = [&](B button, bool down) {
    pad.Button(button, down);
    return Pass(kit);
  };
  // Start both confirms and pauses, unless it is caught.
  for (const B button : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_START}) {
    SCOPED_TRACE(static_cast<int>(button));
    kit.StartCapture(settings::BindingKind::Button);
    EXPECT_FALSE(kit.TakeCaptured());
    const PassSeen down = press(button, true);
    EXPECT_EQ(down.keys, "");
    EXPECT_FALSE(down.pause);
    const std::optional<kit::Captured> caught = kit.TakeCaptured();
    ASSERT_TRUE(caught);
    EXPECT_EQ(caught->kind, settings::BindingKind::Button);
    EXPECT_EQ(caught->code, button);
    EXPECT_FALSE(caught->cancelled);
    EXPECT_EQ(press(button, false).keys, "");
  }

  EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_A, true).keys, "space");
  kit.ChangeSettings(settings::Rebind(kit.CurrentSettings(), settings::Action::Jump,
                                      settings::BindingKind::Button, SDL_CONTROLLER_BUTTON_X,
                                      nullptr));
  EXPECT_EQ(Pass(kit).keys, "");  // A, still held, jumps no more
  EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_X, true).keys, "space");
  EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_X, false).keys, "");
  EXPECT_EQ(kit.PlayerBindingNames().buttons[settings::Index(settings::Action::Jump)], "X");
  EXPECT_EQ(kit.EndKit(), 0);
}

TEST(GamepadWindow, PadsComeAndGoMidRun) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  kit::SdlKit kit;
  StartKit(kit);
  VirtualPad first = VirtualPad::Controller("First Test Pad");
  VirtualPad second = VirtualPad::Controller("Second Test Pad");
  Connect(kit, first);
  Connect(kit, second);
  if (HasFatalFailure()) return;

  // Both pads count at once; pulling one out lets go of what it held only.
  first.Button(SDL_CONTROLLER_BUTTON_A, true);
  first.Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  second.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_EQ(Pass(kit).keys, "right up space");
  first.Detach();
  EXPECT_EQ(Pass(kit).keys, "up");
  second.Detach();
  // Nothing stays held, pass after pass.
  for (int pass = 0; pass < 5; ++pass) {
    const PassSeen seen = Pass(kit);
    EXPECT_EQ(seen.keys, "");
    EXPECT_FALSE(seen.pause);
  }

  // Plugged in again, a pad starts from nothing held and plays.
  VirtualPad again = VirtualPad::Controller("First Test Pad");
  Connect(kit, again);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Pass(kit).keys, "");
  again.Button(SDL_CONTROLLER_BUTTON_START, true);
  const PassSeen start = Pass(kit);
  EXPECT_EQ(start.keys, "enter");
  EXPECT_TRUE(start.pause);

  // Pulled out in the middle of a tap: the press still counts once.
  again.Button(SDL_CONTROLLER_BUTTON_START, false);
  again.Button(SDL_CONTROLLER_BUTTON_A, true);
  VirtualPad::Report();
  again.Detach();
  EXPECT_EQ(Pass(kit).keys, "space");
  EXPECT_EQ(Pass(kit).keys, "");
  EXPECT_EQ(kit.EndKit(), 0);
}

TEST(GamepadWindow, APadPluggedInBeforeTheGameStartsPlays) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  VirtualPad pad = VirtualPad::Controller();
  kit::SdlKit kit;
  StartKit(kit);
  Connect(kit, pad);
  if (HasFatalFailure()) return;
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Pass(kit).keys, "space");
  pad.Detach();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  EXPECT_EQ(Pass(kit).keys, "");
  EXPECT_EQ(kit.EndKit(), 0);
}

}  // namespace
