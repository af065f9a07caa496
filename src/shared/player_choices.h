// What the options screens show and change. The program keeps the player's
// choices, applies each change at once and saves it; the replay tool and the
// tests keep them in memory. Nothing here changes a rule of the stage.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "settings/game_settings.h"
#include "settings/language.h"
#include "settings/settings.h"

namespace sr {

// What the player can bind, in the order the controls screen lists them:
// the actions of the settings file's [keys] and [gamepad], one for one.
using Control = settings::Action;
inline constexpr int kControlCount = settings::kActionCount;

// How a bound control is pressed, as the player sees it: "Space", "Escape, P";
// "A", "B, Back". Empty when nothing is bound.
struct ControlNames {
  std::array<std::string, kControlCount> keys;
  std::array<std::string, kControlCount> buttons;
  // Every key and button as the game ships them.
  bool defaults = true;

  const std::string& Keys(Control c) const { return keys[static_cast<std::size_t>(c)]; }
  const std::string& Buttons(Control c) const { return buttons[static_cast<std::size_t>(c)]; }
};

// The settings as the options screens show and change them: the kit's and
// the game's, each as the settings file holds it; the screens list the rows
// that have a place on them (settings::SettingOption).
struct Choices {
  settings::Settings kit = settings::DefaultSettings();
  GameSettings game;

  bool operator==(const Choices&) const = default;
};

// A key or a pad button is being waited for.
enum class BindingSource { Key, Button };

// The outcome of a finished wait for a key or button.
struct Binding {
  bool cancelled = false;
  // What was pressed, as the player sees it ("Z").
  std::string name;
  // The control that held it before and now has the old key instead, when
  // the press was already bound elsewhere.
  std::optional<Control> swappedWith;
};

// The names of the bindings the game ships with, as the window shows them on
// a US keyboard layout.
const ControlNames& ShippedControlNames();

// One control's keys, and its pad buttons when it has any: "Space (pad: A)".
std::string BoundText(const ControlNames& names, Control control, Language language);

// What a screen needs to word its texts: the language, and the player's
// bindings for the prompts that name a key.
struct Wording {
  Language language = Language::Japanese;
  const ControlNames* names = &ShippedControlNames();
};

class PlayerChoices {
 public:
  virtual ~PlayerChoices() = default;

  virtual Choices Current() const = 0;
  // Applies what differs from Current() at once and saves it.
  virtual void Change(const Choices& choices) = 0;
  // The first start's answer: applied as Change applies it, and saved even
  // when it is the language already in use, so that the next start finds it
  // in the file and asks no more.
  virtual void ChooseLanguage(Language language) = 0;

  virtual const ControlNames& Names() const = 0;
  // From now on the next key (or pad button) pressed binds `control`
  // instead of acting; Escape cancels a wait for a key.
  virtual void StartBinding(Control control, BindingSource source) = 0;
  // The wait's outcome once it is over; nothing while still waiting.
  virtual std::optional<Binding> PollBinding() = 0;
  // Every key and button back to the game's own, saved.
  virtual void ResetControls() = 0;
};

}  // namespace sr
