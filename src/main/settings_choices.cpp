/*
 * Carries the player's choices both ways: Current gathers the kit's settings and the game's own
 * copy into one Choices, and Change splits one again, giving the kit its part and saving what
 * changed in the game's part. Rebinding spans several calls: StartBinding notes the control in
 * binding_ and starts a capture, then PollBinding is asked until the capture ends, and
 * ResetControls drops one still pending.
 */
#include "main/settings_choices.h"

#include <algorithm>
#include <vector>

#include "kit/player/settings/rebinding.h"

namespace sr {
namespace {

// Controls and actions are cast into each other by value, so both enums must keep the same order;
// the entries not checked here have to be kept in step by hand.
static_assert(kControlCount == kit::kActionCount);
static_assert(static_cast<int>(Control::Retry) == static_cast<int>(kit::Action::Retry));
static_assert(static_cast<int>(Control::Options) == static_cast<int>(kit::Action::Options));

kit::Action ActionOf(Control control) { return static_cast<kit::Action>(control); }
Control ControlOf(kit::Action action) { return static_cast<Control>(action); }

kit::BindingKind KindOf(BindingSource source) {
  return source == BindingSource::Key ? kit::BindingKind::Key : kit::BindingKind::Button;
}

}  // namespace

SettingsChoices::SettingsChoices(kit::SdlKit& kit, const GameSettings& game,
                                 std::shared_ptr<kit::SettingsSaver> saver, GameChanged changed)
    : kit_(kit), game_(game), saver_(std::move(saver)), changed_(std::move(changed)) {}

Choices SettingsChoices::Current() const {
  const kit::Settings& s = kit_.CurrentSettings();
  Choices choices;
  choices.language = game_.language;
  choices.volume = s.volume;
  choices.mute = s.mute;
  choices.fullscreen = s.fullscreen;
  choices.fitScaling = s.scaling == kit::Scaling::Fit;
  choices.timer = game_.timer;
  choices.ghost = game_.ghost;
  choices.speed = game_.speed;
  choices.holdOnLoss = game_.holdOnLoss;
  return choices;
}

void SettingsChoices::Change(const Choices& choices) {
  // Starting from the current settings keeps what Choices does not carry, such as the bindings.
  kit::Settings wanted = kit_.CurrentSettings();
  // A volume of 130 becomes 100, and -5 becomes 0.
  wanted.volume = std::clamp(choices.volume, 0, 100);
  wanted.mute = choices.mute;
  wanted.fullscreen = choices.fullscreen;
  wanted.scaling = choices.fitScaling ? kit::Scaling::Fit : kit::Scaling::Integer;
  kit_.ChangeSettings(wanted);

  const GameSettings before = game_;
  game_.language = choices.language;
  game_.timer = choices.timer;
  game_.ghost = choices.ghost;
  game_.speed = choices.speed;
  game_.holdOnLoss = choices.holdOnLoss;
  kit_.SetGameSpeed(game_.speed);
  const std::vector<kit::SettingChange> changes = GameSettingsTable().Changes(before, game_);
  // With no change in the game's entries there is nothing to save or tell; the kit's part has been
  // applied by now.
  if (changes.empty()) return;
  if (saver_ != nullptr) {
    for (const kit::SettingChange& change : changes) saver_->Save(change);
  }
  if (changed_) changed_(game_);
}

void SettingsChoices::ChooseLanguage(Language language) {
  // Read before Change overwrites game_.language. Choosing the language already in use gives
  // Change no difference to save, so the entry is saved below instead.
  const bool inUse = game_.language == language;
  Choices wanted = Current();
  wanted.language = language;
  Change(wanted);
  if (!inUse || saver_ == nullptr) return;  // Change has saved it
  // The table words the entry as it stands, given the other language to
  // differ from.
  GameSettings other = game_;
  other.language = language == Language::Japanese ? Language::English : Language::Japanese;
  for (const kit::SettingChange& change : GameSettingsTable().Changes(other, game_)) {
    saver_->Save(change);
  }
}

const ControlNames& SettingsChoices::Names() const {
  // The returned reference is to names_, which the next call overwrites.
  const kit::BindingNames names = kit_.PlayerBindingNames();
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
  // An empty result means either that no binding is under way or that the capture is still
  // waiting.
  if (!binding_) return std::nullopt;
  const std::optional<kit::Captured> caught = kit_.TakeCaptured();
  if (!caught) return std::nullopt;
  const Control control = *binding_;
  binding_.reset();
  Binding binding;
  if (caught->cancelled) {
    binding.cancelled = true;
    return binding;
  }
  // Stays empty unless Rebind reports another action as swapped, which the caller then learns
  // through swappedWith.
  std::optional<kit::Action> swapped;
  kit_.ChangeSettings(
      kit::Rebind(kit_.CurrentSettings(), ActionOf(control), caught->kind, caught->code, &swapped));
  binding.name = kit::SdlKit::PlayerName(caught->kind, caught->code);
  if (swapped) binding.swappedWith = ControlOf(*swapped);
  return binding;
}

void SettingsChoices::ResetControls() {
  // A capture left running could still catch a key after the reset.
  if (binding_) {
    kit_.StopCapture();
    binding_.reset();
  }
  kit_.ChangeSettings(kit::ResetBindings(kit_.CurrentSettings()));
}

}  // namespace sr
