/*
 * Turns the key and button codes in the settings into text, one joined string per action. NamesOf
 * pairs them by action index and leaves the naming of keys to the function it is given, while
 * buttons go through PadButtonName in every case.
 */
#include "settings/binding_names.h"

#include <SDL2/SDL.h>

#include "settings/rebinding.h"

namespace settings {

std::string PadButtonName(int button) {
  // clang-format off
  constexpr struct {
    SDL_GameControllerButton button;
    const char* name;
  } kNames[] = {
    {SDL_CONTROLLER_BUTTON_A,             "A"},
    {SDL_CONTROLLER_BUTTON_B,             "B"},
    {SDL_CONTROLLER_BUTTON_X,             "X"},
    {SDL_CONTROLLER_BUTTON_Y,             "Y"},
    {SDL_CONTROLLER_BUTTON_BACK,          "Back"},
    {SDL_CONTROLLER_BUTTON_GUIDE,         "Guide"},
    {SDL_CONTROLLER_BUTTON_START,         "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK,     "L3"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK,    "R3"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER,  "LB"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP,       "D-pad up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN,     "D-pad down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT,     "D-pad left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT,    "D-pad right"},
  };
  // clang-format on
  for (const auto& entry : kNames) {
    if (entry.button == button) return entry.name;
  }
  // The rarer buttons (paddles, a touchpad) by SDL's own word.
  const char* sdlName =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  // SDL gives null for a code it doesn't know, and a std::string must not be built from null.
  return sdlName != nullptr ? sdlName : "";
}

std::string FileKeyName(int scanCode) {
  // SDL returns an empty string, not null, for a scancode without a name, so the result can become
  // a std::string unchecked.
  return SDL_GetScancodeName(static_cast<SDL_Scancode>(scanCode));
}

std::string JoinedNames(const std::vector<int>& codes, const CodeName& name) {
  std::string text;
  // The separator goes in front of a name once text holds something: A and then LB make "A", then
  // "A, LB".
  for (int code : codes) text += (text.empty() ? "" : ", ") + name(code);
  return text;
}

BindingNames NamesOf(const Settings& settings, const CodeName& keyName) {
  BindingNames names;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    names.keys[i] = JoinedNames(settings.keys[i], keyName);
    names.buttons[i] = JoinedNames(settings.buttons[i], PadButtonName);
  }
  names.defaults = DefaultBindings(settings);
  return names;
}

BindingNames FileBindingNames(const Settings& settings) { return NamesOf(settings, FileKeyName); }

}  // namespace settings
