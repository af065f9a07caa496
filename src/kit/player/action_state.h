// Turns what the player holds (keys, pad buttons, the left stick) into the
// actions the settings bind them to. Several pads and the keyboard count at
// once: an action is held while any of its sources is.
#pragma once

#include <array>
#include <map>
#include <set>
#include <utility>

#include "settings/settings.h"

namespace kit {

using ActionSet = std::array<bool, settings::kActionCount>;

class ActionState {
 public:
  explicit ActionState(const settings::Settings& settings) : settings_(settings) {}

  // New bindings and dead zone, at once: what is held counts by them from
  // now on, so an action whose source is no longer bound to it lets go.
  void SetBindings(const settings::Settings& settings) { settings_ = settings; }

  void KeyChanged(int scanCode, bool down);
  void ButtonChanged(int pad, int button, bool down);
  // The left stick's axes (0 = x, 1 = y), from -32768 to 32767.
  void StickMoved(int pad, int axis, int value);
  // A touch control holds its action itself, whatever is bound to it.
  void TouchChanged(settings::Action action, bool down);
  // A pad pulled out lets go of everything it held.
  void PadRemoved(int pad);
  // Focus lost: nothing stays held.
  void ReleaseAll();

  // While on, a pad button bound to jump that goes down confirms instead,
  // until it is let go: the title menu chooses on confirm alone, and the
  // keyboard's jump key must not choose there. Switched off, such a press
  // lets go of confirm and stays spent (no jump) until released, so neither
  // action turns up held without a press of its own.
  void SetJumpButtonsConfirm(bool on);

  ActionSet Held() const;

 private:
  bool AnyKey(const std::vector<int>& codes) const;
  bool AnyButton(const std::vector<int>& buttons, bool jump) const;
  bool Bound(settings::Action action, int button) const;

  settings::Settings settings_;
  std::set<int> keys_;
  std::set<std::pair<int, int>> buttons_;  // (pad, button)
  bool jumpButtonsConfirm_ = false;
  // Held jump buttons that went down while they confirm: true while they
  // still do, false once spent.
  std::map<std::pair<int, int>, bool> confirming_;
  std::map<int, std::array<int, 2>> sticks_;
  ActionSet touched_{};
};

}  // namespace kit
