// The player's choices kept in memory, for tests of the menus that change
// them: every change is counted, and a wait for a key ends with the press a
// test hands it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shared/player_choices.h"

namespace sr::testing {

class MemoryChoices final : public PlayerChoices {
 public:
  Choices Current() const override { return choices; }
  void Change(const Choices& wanted) override {
    choices = wanted;
    changes.push_back(wanted);
  }
  void ChooseLanguage(Language language) override {
    Choices wanted = choices;
    wanted.game.language = language;
    Change(wanted);
    answers.push_back(language);
  }
  const ControlNames& Names() const override { return names; }
  void StartBinding(Control control, BindingSource source) override {
    waitingFor = control;
    waitingSource = source;
  }
  std::optional<Binding> PollBinding() override {
    if (!waitingFor || !press) return std::nullopt;
    Binding bound = *press;
    press.reset();
    if (!bound.cancelled) {
      // A swap: the other control takes what the rebound one had.
      auto& list = waitingSource == BindingSource::Key ? names.keys : names.buttons;
      std::string previous = list[static_cast<std::size_t>(*waitingFor)];
      list[static_cast<std::size_t>(*waitingFor)] = bound.name;
      if (bound.swappedWith) list[static_cast<std::size_t>(*bound.swappedWith)] = previous;
      names.defaults = false;
    }
    waitingFor.reset();
    return bound;
  }
  void ResetControls() override {
    names = ShippedControlNames();
    ++resets;
  }

  Choices choices;
  std::vector<Choices> changes;
  // The first start's answers, each also a change.
  std::vector<Language> answers;
  ControlNames names = ShippedControlNames();
  std::optional<Control> waitingFor;
  BindingSource waitingSource = BindingSource::Key;
  // The next press the wait sees.
  std::optional<Binding> press;
  int resets = 0;
};

}  // namespace sr::testing
