// The wait for a key or button to bind: which presses and releases it takes
// from the game, what it caught, and when it gives up. Times are made up.
#include "kit/sdl/binding_capture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace kit {
namespace {

using Clock = BindingCapture::Clock;
using std::chrono::milliseconds;

constexpr int kEscape = SDL_SCANCODE_ESCAPE;
constexpr int kZ = SDL_SCANCODE_Z;
constexpr int kEnter = SDL_SCANCODE_RETURN;
constexpr int kX = SDL_CONTROLLER_BUTTON_X;

// One thing that happens, and whether the wait must take it from the game.
struct Step {
  // The result is what the capture answered for the event, to be compared with taken; the capture
  // comes in as a parameter so that the steps can be listed before it exists.
  std::function<bool(BindingCapture&)> happen;
  bool taken;
};

// The lambda copies code, because the step runs long after this call has returned. The two flags
// passed to Key are pressed and repeat.
Step KeyDown(int code, bool taken) {
  return {[=](BindingCapture& c) { return c.Key(code, true, false); }, taken};
}
Step KeyUp(int code, bool taken) {
  return {[=](BindingCapture& c) { return c.Key(code, false, false); }, taken};
}
// A repeat counts as pressed too, so only the last flag tells it from a fresh press.
Step KeyRepeat(int code, bool taken) {
  return {[=](BindingCapture& c) { return c.Key(code, true, true); }, taken};
}
Step ButtonDown(int pad, int button, bool taken) {
  return {[=](BindingCapture& c) { return c.Button(pad, button, true); }, taken};
}
Step ButtonUp(int pad, int button, bool taken) {
  return {[=](BindingCapture& c) { return c.Button(pad, button, false); }, taken};
}
// ForgetHeld has no answer to check, so the lambda returns a fixed false to match the step's
// taken.
Step FocusLost() {
  return {[](BindingCapture& c) {
            c.ForgetHeld();
            return false;
          },
          false};
}

std::optional<Captured> Caught(settings::BindingKind kind, int code) {
  return Captured{kind, code, false};
}
// A cancelled wait keeps the kind it was started with and reports code 0, not Escape's code.
std::optional<Captured> Cancelled(settings::BindingKind kind) { return Captured{kind, 0, true}; }

// Two empty values are equal and an empty one never equals a full one; the fields are read only
// once both are known to be there.
bool Same(const std::optional<Captured>& a, const std::optional<Captured>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return a->kind == b->kind && a->code == b->code && a->cancelled == b->cancelled;
}

TEST(BindingCapture, TakesTheOnePressAndItsRelease) {
  using K = settings::BindingKind;
  // A release belongs to the pad that pressed. With button X caught on pad 2, its release on pad 1
  // goes to the game, the one on pad 2 is taken, and the next press on pad 2 acts.
  const struct {
    const char* name;
    settings::BindingKind kind;
    std::vector<Step> before;  // happen before the first Take
    std::optional<Captured> caught;
    std::vector<Step> after;  // happen once the wait is over
  } cases[] = {
      {"a key",
       K::Key,
       {KeyDown(kZ, true)},
       Caught(K::Key, kZ),
       {KeyRepeat(kZ, true), KeyUp(kZ, true), KeyDown(kZ, false), KeyUp(kZ, false)}},
      {"Escape gives up a key wait",
       K::Key,
       {KeyDown(kEscape, true)},
       Cancelled(K::Key),
       {KeyUp(kEscape, true), KeyDown(kEscape, false)}},
      {"a key held before the wait is let go as usual",
       K::Key,
       {KeyUp(kEnter, false), KeyRepeat(kEnter, false)},
       std::nullopt,
       {KeyDown(kZ, true)}},
      {"a pad button does not end a key wait",
       K::Key,
       {ButtonDown(0, kX, false), ButtonUp(0, kX, false)},
       std::nullopt,
       {}},
      {"a pad button",
       K::Button,
       {KeyDown(kZ, false), ButtonDown(2, kX, true)},
       Caught(K::Button, kX),
       {ButtonUp(1, kX, false), ButtonUp(2, kX, true), ButtonDown(2, kX, false)}},
      {"Escape gives up a pad wait",
       K::Button,
       {KeyDown(kEscape, true)},
       Cancelled(K::Button),
       {KeyUp(kEscape, true)}},
      {"a release that never came",
       K::Key,
       {KeyDown(kZ, true)},
       Caught(K::Key, kZ),
       {FocusLost(), KeyDown(kZ, false), KeyUp(kZ, false)}},
      {"the key pressed anew acts again",
       K::Key,
       {KeyDown(kZ, true)},
       Caught(K::Key, kZ),
       {KeyDown(kZ, false), KeyUp(kZ, false)}},
  };
  const Clock::time_point start{};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so that a key still held at the end of one can't change the
    // next.
    BindingCapture capture(kEscape);
    capture.Start(c.kind, start);
    for (std::size_t i = 0; i < c.before.size(); ++i) {
      EXPECT_EQ(c.before[i].happen(capture), c.before[i].taken) << "step " << i;
    }
    // Where caught is empty the wait is still on after this, which is why the Enter case expects
    // its later Z press to be taken.
    EXPECT_TRUE(Same(capture.Take(start + milliseconds(10)), c.caught));
    EXPECT_FALSE(capture.Take(start + milliseconds(20)));  // told once
    for (std::size_t i = 0; i < c.after.size(); ++i) {
      EXPECT_EQ(c.after[i].happen(capture), c.after[i].taken) << "after, step " << i;
    }
  }
}

TEST(BindingCapture, APadWaitGivesUpAfterAWhileAndAKeyWaitNever) {
  const Clock::time_point start{};
  BindingCapture pad(kEscape);
  pad.Start(settings::BindingKind::Button, start);
  // The limit is inclusive: one millisecond short of kPadWait yields nothing, and exactly kPadWait
  // cancels.
  EXPECT_FALSE(pad.Take(start + BindingCapture::kPadWait - milliseconds(1)));
  EXPECT_TRUE(
      Same(pad.Take(start + BindingCapture::kPadWait), Cancelled(settings::BindingKind::Button)));
  EXPECT_FALSE(pad.Button(0, kX, true));  // over: the button acts

  BindingCapture keys(kEscape);
  keys.Start(settings::BindingKind::Key, start);
  EXPECT_FALSE(keys.Take(start + std::chrono::hours(1)));
  // Stopped: nothing is caught, and the next press acts.
  keys.Stop();
  EXPECT_FALSE(keys.Key(kZ, true, false));
  // Asked again after the press, to show that a stopped wait didn't record it.
  EXPECT_FALSE(keys.Take(start + std::chrono::hours(2)));
}

}  // namespace
}  // namespace kit
