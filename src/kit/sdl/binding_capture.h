// Waiting for the one key or pad button the player presses to bind it: the
// press, and its release, go to the wait and never act in the game. Escape
// gives up a wait for either; a wait for a pad button also gives up after a
// few seconds, for a player with no keyboard at hand. Knows nothing of SDL's
// events, so the tests drive it with plain codes and made-up times.
#pragma once

#include <chrono>
#include <optional>
#include <utility>

#include "settings/settings.h"

namespace kit {

// What a finished wait caught.
struct Captured {
  settings::BindingKind kind = settings::BindingKind::Key;
  // The scan code, or the pad button; 0 when cancelled.
  int code = 0;
  bool cancelled = false;
};

class BindingCapture {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kPadWait = std::chrono::seconds(5);

  explicit BindingCapture(int escapeScanCode) : escape_(escapeScanCode) {}

  // Starts a wait afresh; one that was under way is dropped.
  void Start(settings::BindingKind kind, Clock::time_point now);
  // Ends the wait, if any, with nothing caught.
  void Stop();

  // A key went down or up (repeat: the keyboard repeating a held key).
  // True when the wait takes it: the game must not see it.
  bool Key(int scanCode, bool down, bool repeat);
  // A pad button went down or up; true when the wait takes it.
  bool Button(int pad, int button, bool down);
  // The focus went: a release taken by the wait may never come.
  void ForgetHeld();

  // The wait's outcome once, when it is over; a pad wait with no press
  // since `now - kPadWait` is over, cancelled.
  std::optional<Captured> Take(Clock::time_point now);

 private:
  int escape_;
  std::optional<settings::BindingKind> waiting_;
  Clock::time_point startedAt_{};
  std::optional<Captured> caught_;
  // The press the wait took, whose release it takes too.
  std::optional<int> heldKey_;
  std::optional<std::pair<int, int>> heldButton_;  // (pad, button)
};

}  // namespace kit
