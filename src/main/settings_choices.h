// The player's choices in the window game: the kit's (sound, display,
// bindings) applied and saved by the SdlKit, the game's own kept here and
// saved through the same saver, so that one saver alone writes the settings
// file.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "kit/sdl/sdl_kit.h"
#include "settings/game_settings.h"
#include "settings/settings_saver.h"
#include "shared/player_choices.h"

namespace sr {

class SettingsChoices final : public PlayerChoices {
 public:
  // Told of the game's own choices each time one changes, to show it at once.
  using GameChanged = std::function<void(const GameSettings&)>;

  // saver: where the game's choices go; none saves nothing (the kit's own
  // choices go through the saver the kit was given, the same one).
  SettingsChoices(kit::SdlKit& kit, const GameSettings& game,
                  std::shared_ptr<settings::SettingsSaver> saver, GameChanged changed = {});

  Choices Current() const override;
  void Change(const Choices& choices) override;
  void ChooseLanguage(Language language) override;

  // The keys by what they give on the keyboard's layout now.
  const ControlNames& Names() const override;
  void StartBinding(Control control, BindingSource source) override;
  std::optional<Binding> PollBinding() override;
  void ResetControls() override;

  const GameSettings& game() const { return game_; }

 private:
  kit::SdlKit& kit_;
  GameSettings game_;
  std::shared_ptr<settings::SettingsSaver> saver_;
  GameChanged changed_;
  // The control waiting for a key or button.
  std::optional<Control> binding_;
  // Named afresh at each look: the player may switch keyboard layouts.
  mutable ControlNames names_;
};

}  // namespace sr
