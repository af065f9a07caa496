#include "kit/player/action_state.h"

#include <algorithm>

namespace kit {
namespace {

// The stick as the four directions, past the dead zone.
struct Lean {
  bool left = false, right = false, up = false, down = false;
};

Lean LeanOf(const std::array<int, 2>& stick, int deadZone) {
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
    buttons_.insert({pad, button});
  } else {
    buttons_.erase({pad, button});
  }
}

void ActionState::StickMoved(int pad, int axis, int value) {
  if (axis == 0 || axis == 1) sticks_[pad][static_cast<std::size_t>(axis)] = value;
}

void ActionState::PadRemoved(int pad) {
  std::erase_if(buttons_, [pad](const std::pair<int, int>& held) { return held.first == pad; });
  sticks_.erase(pad);
}

void ActionState::ReleaseAll() {
  keys_.clear();
  buttons_.clear();
  sticks_.clear();
}

bool ActionState::AnyKey(const std::vector<int>& codes) const {
  return std::any_of(codes.begin(), codes.end(), [this](int code) { return keys_.count(code); });
}

bool ActionState::AnyButton(const std::vector<int>& buttons) const {
  for (const auto& [pad, button] : buttons_) {
    if (std::find(buttons.begin(), buttons.end(), button) != buttons.end()) return true;
  }
  return false;
}

ActionSet ActionState::Held() const {
  ActionSet held{};
  for (std::size_t i = 0; i < held.size(); ++i) {
    held[i] = AnyKey(settings_.keys[i]) || AnyButton(settings_.buttons[i]);
  }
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
