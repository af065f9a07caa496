// Binding one key or button from the options screen: what the rebound
// action and the one that held the code end up with; every binding back to
// the game's own; and the names the player reads them by.
#include "settings/rebinding.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "settings/binding_names.h"

namespace settings {
namespace {

// Rebinds one key or button at a time on the default settings and compares the resulting lists, as
// names, with the defaults. Rebind returns the new settings and reports through its last argument
// which action gave up the code; FileBindingNames turns the lists into text. The taker's list is
// replaced by the new code, and the action that held it gets the taker's old first code in the
// same place: jump taking Escape turns pause's "Escape, P" into "Space, P".
TEST(Rebind, TheActionTakesTheCodeAndWhoHeldItTakesTheOldOne) {
  using A = Action;
  using K = BindingKind;
  // clang-format off
  const struct {
    const char* name;
    Action action;
    BindingKind kind;
    // An SDL scancode or an SDL controller button, depending on kind; both are passed as int.
    int code;
    // Every list that differs from the defaults afterwards, by name.
    std::map<Action, std::string> changed;
    // Empty when nobody had to give up the code, as when pause takes Return, which confirm keeps.
    // Only one action is named even if two lose it: jump taking Start changes confirm and pause,
    // and confirm is reported.
    std::optional<Action> swappedWith;
  } cases[] = {
    {"a free key",                  A::Jump,    K::Key,    SDL_SCANCODE_Z,
     {{A::Jump, "Z"}},                                     std::nullopt},
    {"another action's key",        A::Jump,    K::Key,    SDL_SCANCODE_LEFT,
     {{A::Jump, "Left"}, {A::Left, "Space"}},              A::Left},
    {"the old first key swaps",     A::Pause,   K::Key,    SDL_SCANCODE_SPACE,
     {{A::Pause, "Space"}, {A::Jump, "Escape"}},           A::Jump},
    {"one of two keys, in its place", A::Jump,  K::Key,    SDL_SCANCODE_ESCAPE,
     {{A::Jump, "Escape"}, {A::Pause, "Space, P"}},        A::Pause},
    {"a key the two may share",     A::Pause,   K::Key,    SDL_SCANCODE_RETURN,
     {{A::Pause, "Return"}},                               std::nullopt},
    {"a key it already has",        A::Pause,   K::Key,    SDL_SCANCODE_P,
     {},                                                   std::nullopt},
    {"a button two actions share",  A::Jump,    K::Button, SDL_CONTROLLER_BUTTON_START,
     {{A::Jump, "Start"}, {A::Confirm, "A"}, {A::Pause, "A"}}, A::Confirm},
    // Start stays pause's, which jump may not share: jump keeps what is left.
    {"the old button is held elsewhere", A::Confirm, K::Button, SDL_CONTROLLER_BUTTON_A,
     {{A::Confirm, "A"}, {A::Jump, ""}},                   A::Jump},
    {"back's button for options",   A::Options, K::Button, SDL_CONTROLLER_BUTTON_B,
     {{A::Options, "B"}},                                  std::nullopt},
    {"retry's button for back",     A::Back,    K::Button, SDL_CONTROLLER_BUTTON_Y,
     {{A::Back, "Y"}, {A::Retry, "B"}},                    A::Retry},
  };
  // clang-format on
  const BindingNames defaults = FileBindingNames(DefaultSettings());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Action> swapped = A::Up;  // cleared when nothing swaps
    const Settings rebound = Rebind(DefaultSettings(), c.action, c.kind, c.code, &swapped);
    EXPECT_EQ(swapped, c.swappedWith);
    const BindingNames names = FileBindingNames(rebound);
    const auto& lists = c.kind == K::Key ? names.keys : names.buttons;
    const auto& before = c.kind == K::Key ? defaults.keys : defaults.buttons;
    // Walks through all the actions, not just those in changed, so an unexpected side effect on
    // another action fails.
    for (int i = 0; i < kActionCount; ++i) {
      const auto action = static_cast<Action>(i);
      const auto found = c.changed.find(action);
      EXPECT_EQ(lists[Index(action)],
                found != c.changed.end() ? found->second : before[Index(action)])
          << ActionName(action);
    }
    // The other kind of list is untouched.
    EXPECT_EQ(c.kind == K::Key ? names.buttons : names.keys,
              c.kind == K::Key ? defaults.buttons : defaults.keys);
    // The flag must drop as soon as one list differs. Pause given P, which it already has, changes
    // nothing: its list stays "Escape, P" and the flag stays true.
    EXPECT_EQ(names.defaults, c.changed.empty());
  }
}

TEST(Rebind, ResetBindingsKeepsEverythingButTheBindings) {
  // The last argument may be null when the caller does not need to know who swapped.
  Settings changed =
      Rebind(DefaultSettings(), Action::Jump, BindingKind::Key, SDL_SCANCODE_Z, nullptr);
  // Starts from the result above, so a key and a button are both off their defaults before the
  // reset.
  changed = Rebind(changed, Action::Jump, BindingKind::Button, SDL_CONTROLLER_BUTTON_X, nullptr);
  // Values away from the defaults, so a reset that returned plain DefaultSettings() would fail
  // below.
  changed.volume = 10;
  changed.mute = true;
  changed.stickDeadZone = 100;
  // Without a changed binding here the checks after the reset would prove nothing.
  ASSERT_FALSE(DefaultBindings(changed));
  const Settings reset = ResetBindings(changed);
  EXPECT_TRUE(DefaultBindings(reset));
  // The lists are compared directly too, so the result does not rest on DefaultBindings alone.
  EXPECT_EQ(reset.keys, DefaultSettings().keys);
  EXPECT_EQ(reset.buttons, DefaultSettings().buttons);
  EXPECT_EQ(reset.volume, 10);
  EXPECT_TRUE(reset.mute);
  EXPECT_EQ(reset.stickDeadZone, 100);
}

TEST(BindingNames, ListsByTheFilesKeysAndThePadsOwnButtons) {
  const BindingNames names = FileBindingNames(DefaultSettings());
  EXPECT_TRUE(names.defaults);
  EXPECT_EQ(names.keys[Index(Action::Jump)], "Space");
  // Several codes are joined by a comma and a space, in the order of the list.
  EXPECT_EQ(names.keys[Index(Action::Pause)], "Escape, P");
  EXPECT_EQ(names.keys[Index(Action::Retry)], "R");
  EXPECT_EQ(names.buttons[Index(Action::Back)], "B, Back");
  EXPECT_EQ(names.buttons[Index(Action::Left)], "D-pad left");
  // clang-format off
  const struct {
    SDL_GameControllerButton button;
    // The label expected for the button. MISC1 gets SDL's own name, misc1, and INVALID an empty
    // string.
    const char* name;
  } buttons[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},           {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Guide"},   {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "L3"},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "R3"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up"}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right"},
    {SDL_CONTROLLER_BUTTON_MISC1, "misc1"},   {SDL_CONTROLLER_BUTTON_INVALID, ""},
  };
  // clang-format on
  for (const auto& b : buttons) EXPECT_EQ(PadButtonName(b.button), b.name) << b.name;
}

}  // namespace
}  // namespace settings
