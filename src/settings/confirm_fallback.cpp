/*
 * Looks whether a key confirms and, if none does, binds a fallback in the Settings passed in and
 * returns the line that says so. A second call then finds that key and returns nullopt.
 */
#include "settings/confirm_fallback.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "base/printable_text.h"

namespace settings {
namespace {

bool HeldByAnAction(const Settings& settings, int code) {
  return std::any_of(settings.keys.begin(), settings.keys.end(), [code](const auto& keys) {
    return std::find(keys.begin(), keys.end(), code) != keys.end();
  });
}

int CodeOf(std::string_view name) {
  return static_cast<int>(SDL_GetScancodeFromName(std::string(name).c_str()));
}

}  // namespace

std::optional<std::string> KeepAKeyToConfirm(Settings& settings, std::string_view fileName) {
  std::vector<int>& confirm = settings.keys[Index(Action::Confirm)];
  if (!confirm.empty()) return std::nullopt;
  // Return stays chosen when the loop finds nothing free, and is then shared with another action.
  // With Return held and Keypad Enter free, Keypad Enter is taken.
  std::string_view chosen = kConfirmFallbacks[0];
  for (std::string_view name : kConfirmFallbacks) {
    if (!HeldByAnAction(settings, CodeOf(name))) {
      chosen = name;
      break;
    }
  }
  confirm.push_back(CodeOf(chosen));
  const std::string file = fileName.empty() ? "the settings" : base::Printable(fileName);
  return file + " binds no key to confirm; " + std::string(chosen) +
         " confirms for this session, so that a round can start (confirm = under [keys] binds "
         "one)";
}

}  // namespace settings
