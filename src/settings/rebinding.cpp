/*
 * Gives an action one new code and settles the clash with whoever held it. Rebind works on a copy:
 * it sets the action's list, then offers each other holder one of the codes just given up, once
 * FreeFor finds no clash. The remaining functions copy or compare the lists of DefaultSettings.
 */
#include "settings/rebinding.h"

#include <algorithm>
#include <vector>

namespace settings {
namespace {

using Lists = std::array<std::vector<int>, kActionCount>;

bool Holds(const std::vector<int>& list, int code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

// Whether `taker` may take `code`: no action holds it but `rebound` and
// those `taker` may share a code with.
bool FreeFor(const Lists& lists, Action taker, Action rebound, int code) {
  for (int i = 0; i < kActionCount; ++i) {
    const auto other = static_cast<Action>(i);
    if (other == taker || other == rebound || ActionsMayShare(taker, other)) continue;
    if (Holds(lists[Index(other)], code)) return false;
  }
  return true;
}

}  // namespace

Settings Rebind(const Settings& settings, Action action, BindingKind kind, int code,
                std::optional<Action>* swappedWith) {
  if (swappedWith != nullptr) swappedWith->reset();
  Settings result = settings;
  Lists& lists = kind == BindingKind::Key ? result.keys : result.buttons;
  if (Holds(lists[Index(action)], code)) return result;
  // Copied before the list is overwritten, as the loop hands these codes out. When there are none,
  // a holder just loses its code, and its list may end up empty.
  const std::vector<int> previous = lists[Index(action)];
  lists[Index(action)] = {code};
  for (int i = 0; i < kActionCount; ++i) {
    const auto other = static_cast<Action>(i);
    std::vector<int>& list = lists[Index(other)];
    if (other == action || ActionsMayShare(action, other) || !Holds(list, code)) continue;
    const auto replacement = std::find_if(previous.begin(), previous.end(), [&](int old) {
      return Holds(list, old) || FreeFor(lists, other, action, old);
    });
    const auto at = std::find(list.begin(), list.end(), code);
    // Retry moved from R to P leaves pause, which had Escape and P, with Escape and R. If the
    // holder already has the replacement, the lost code is erased instead of listing one twice.
    if (replacement == previous.end() || Holds(list, *replacement)) {
      list.erase(at);
    } else {
      *at = *replacement;
    }
    // Two holders are possible, as confirm and pause may share start; the first in action order is
    // reported.
    if (swappedWith != nullptr && !swappedWith->has_value()) *swappedWith = other;
  }
  return result;
}

Settings ResetBindings(const Settings& settings) {
  const Settings defaults = DefaultSettings();
  Settings result = settings;
  result.keys = defaults.keys;
  result.buttons = defaults.buttons;
  return result;
}

// The lists are compared in order, so P, Escape counts as changed from Escape, P.
bool DefaultBindings(const Settings& settings) {
  const Settings defaults = DefaultSettings();
  return settings.keys == defaults.keys && settings.buttons == defaults.buttons;
}

}  // namespace settings
