/*
 * Splits the player's choices between the kit and game_, and passes on only those game settings
 * that differ from before. A rebinding spans several calls: StartBinding notes the control in
 * binding_ and starts the capture, then PollBinding returns nothing until a key, button or cancel
 * is caught.
 */
#include "main/settings_choices.h"

#include <vector>

#include "settings/rebinding.h"

namespace sr {
namespace {

settings::BindingKind KindOf(BindingSource source) {
  return source == BindingSource::Key ? settings::BindingKind::Key : settings::BindingKind::Button;
}

}  // namespace

SettingsChoices::SettingsChoices(kit::SdlKit& kit, const GameSettings& game,
                                 std::shared_ptr<settings::SettingsSaver> saver,
                                 GameChanged changed)
    : kit_(kit), game_(game), saver_(std::move(saver)), changed_(std::move(changed)) {}

Choices SettingsChoices::Current() const { return {kit_.CurrentSettings(), game_}; }

void SettingsChoices::Change(const Choices& choices) {
  kit_.ChangeSettings(choices.kit);
  const GameSettings before = game_;
  game_ = choices.game;
  kit_.SetGameSpeed(game_.speed);
  const std::vector<settings::SettingChange> changes = GameSettingsTable().Changes(before, game_);
  // With no difference in the game's own settings, nothing is saved and changed_ is not called;
  // the kit has its settings and speed by now.
  if (changes.empty()) return;
  if (saver_ != nullptr) {
    for (const settings::SettingChange& change : changes) saver_->Save(change);
  }
  if (changed_) changed_(game_);
}

void SettingsChoices::ChooseLanguage(Language language) {
  // Must be read before Change overwrites game_.
  const bool inUse = game_.language == language;
  Choices wanted = Current();
  wanted.game.language = language;
  Change(wanted);
  if (!inUse || saver_ == nullptr) return;  // Change has saved it
  // The table words the entry as it stands, given the other language to
  // differ from.
  GameSettings other = game_;
  // Choosing the language already in use gives Change no difference to save. Comparing with the
  // other one, Japanese when English is chosen, yields the language entry, so the choice is still
  // written.
  other.language = language == Language::Japanese ? Language::English : Language::Japanese;
  for (const settings::SettingChange& change : GameSettingsTable().Changes(other, game_)) {
    saver_->Save(change);
  }
}

const ControlNames& SettingsChoices::Names() const {
  // The result refers to names_, so the next call overwrites what an earlier caller still holds.
  const settings::BindingNames names = kit_.PlayerBindingNames();
  names_.keys = names.keys;
  names_.buttons = names.buttons;
  names_.defaults = names.defaults;
  return names_;
}

void SettingsChoices::StartBinding(Control control, BindingSource source) {
  binding_ = control;
  kit_.StartCapture(KindOf(source));
}

std::optional<Binding> SettingsChoices::PollBinding() {
  if (!binding_) return std::nullopt;
  const std::optional<kit::Captured> caught = kit_.TakeCaptured();
  if (!caught) return std::nullopt;
  const Control control = *binding_;
  // Cleared before the outcome is looked at, so a cancelled capture ends the wait too.
  binding_.reset();
  Binding binding;
  if (caught->cancelled) {
    binding.cancelled = true;
    return binding;
  }
  std::optional<settings::Action> swapped;
  kit_.ChangeSettings(
      settings::Rebind(kit_.CurrentSettings(), control, caught->kind, caught->code, &swapped));
  binding.name = kit::SdlKit::PlayerName(caught->kind, caught->code);
  if (swapped) binding.swappedWith = *swapped;
  return binding;
}

void SettingsChoices::ResetControls() {
  // A capture left running could bind its key after the reset.
  if (binding_) {
    kit_.StopCapture();
    binding_.reset();
  }
  kit_.ChangeSettings(settings::ResetBindings(kit_.CurrentSettings()));
}

}  // namespace sr
