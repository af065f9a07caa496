/*
 * Stores raw input as it arrives (scan codes, pad and button pairs, stick positions, touch flags)
 * and works out the actions afresh in each call of Held, by the bindings of that moment. One
 * decision is taken at the press itself: whether a jump button confirms, kept in confirming_. An
 * entry there lasts no longer than its button's entry in buttons_, so whatever removes from one
 * must remove from the other.
 */
#include "kit/player/action_state.h"

#include <algorithm>

namespace kit {
namespace {

// The stick as the four directions, past the dead zone.
struct Lean {
  bool left = false, right = false, up = false, down = false;
};

Lean LeanOf(const std::array<int, 2>& stick, int deadZone) {
  // Strictly past the dead zone: with 8000, a value of 8000 still rests and 8001 leans right or
  // down.
  return {stick[0]<-deadZone, stick[0]> deadZone, stick[1]<-deadZone, stick[1]> deadZone};
}

}  // namespace

void ActionState::KeyChanged(int scanCode, bool down) {
  if (down) {
    keys_.insert(scanCode);
  } else {
    keys_.erase(scanCode);
  }
}

void ActionState::ButtonChanged(int pad, int button, bool down) {
  if (down) {
    // A repeated down for a button already held is not fresh, so a press begun before the switch
    // cannot turn into a confirm.
    const bool fresh = buttons_.insert({pad, button}).second;
    if (fresh && jumpButtonsConfirm_ && Bound(settings::Action::Jump, button)) {
      confirming_[{pad, button}] = true;
    }
  } else {
    buttons_.erase({pad, button});
    confirming_.erase({pad, button});
  }
}

void ActionState::SetJumpButtonsConfirm(bool on) {
  jumpButtonsConfirm_ = on;
  if (on) return;
  // Marked spent, not erased: without its entry the button, still held, would count as a jump in
  // AnyButton.
  for (auto& [held, confirms] : confirming_) confirms = false;
}

void ActionState::StickMoved(int pad, int axis, int value) {
  if (axis == 0 || axis == 1) sticks_[pad][static_cast<std::size_t>(axis)] = value;
}

void ActionState::PadRemoved(int pad) {
  std::erase_if(buttons_, [pad](const std::pair<int, int>& held) { return held.first == pad; });
  std::erase_if(confirming_, [pad](const auto& held) { return held.first.first == pad; });
  sticks_.erase(pad);
}

void ActionState::TouchChanged(settings::Action action, bool down) {
  touched_[settings::Index(action)] = down;
}

void ActionState::ReleaseAll() {
  touched_ = {};
  keys_.clear();
  buttons_.clear();
  confirming_.clear();
  sticks_.clear();
}

bool ActionState::AnyKey(const std::vector<int>& codes) const {
  return std::any_of(codes.begin(), codes.end(), [this](int code) { return keys_.count(code); });
}

bool ActionState::Bound(settings::Action action, int button) const {
  const std::vector<int>& bound = settings_.buttons[settings::Index(action)];
  return std::find(bound.begin(), bound.end(), button) != bound.end();
}

// A press that confirms (or did) counts for no jump.
bool ActionState::AnyButton(const std::vector<int>& buttons, bool jump) const {
  for (const auto& held : buttons_) {
    // Skipped for jump only; another action bound to the same button is still held by it.
    if (jump && confirming_.count(held) != 0) continue;
    if (std::find(buttons.begin(), buttons.end(), held.second) != buttons.end()) return true;
  }
  return false;
}

ActionSet ActionState::Held() const {
  ActionSet held{};
  for (std::size_t i = 0; i < held.size(); ++i) {
    held[i] = touched_[i] || AnyKey(settings_.keys[i]) ||
              AnyButton(settings_.buttons[i], i == settings::Index(settings::Action::Jump));
  }
  for (const auto& [button, confirms] : confirming_) {
    held[settings::Index(settings::Action::Confirm)] |= confirms;
  }
  // Pads add up: one leaning left and another right hold both actions.
  for (const auto& [pad, stick] : sticks_) {
    const Lean lean = LeanOf(stick, settings_.stickDeadZone);
    held[static_cast<std::size_t>(settings::Action::Left)] |= lean.left;
    held[static_cast<std::size_t>(settings::Action::Right)] |= lean.right;
    held[static_cast<std::size_t>(settings::Action::Up)] |= lean.up;
    held[static_cast<std::size_t>(settings::Action::Down)] |= lean.down;
  }
  return held;
}

}  // namespace kit
