/*
 * Runs one pass of the menu that binds keys and pad buttons to controls, then draws it.
 * ControlsScreen carries the cursor, the wait for a press and the last message from pass to pass.
 * While it waits, a pass only polls PlayerChoices for the binding; otherwise the menu keys move
 * the cursor, leave, reset or start a binding. The names are fetched after that, so the drawing
 * shows what the pass changed.
 */
#include "screens/controls_screen.h"

#include <array>

#include "screens/menu_list.h"
#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

// clang-format off
constexpr std::array<TextId, kControlCount> kControlLabels = {
  TextId::ControlLeft,  TextId::ControlRight,   TextId::ControlUp,   TextId::ControlDown,
  TextId::ControlJump,  TextId::ControlConfirm, TextId::ControlBack, TextId::ControlRetry,
  TextId::ControlPause, TextId::ControlOptions, TextId::ControlStages,
};
// clang-format on

constexpr int kResetRow = kControlCount, kBackRow = kControlCount + 1, kRows = kControlCount + 2;

constexpr int kTitleY = 24, kHeaderY = 60, kFirstY = 84, kStep = 22;
// With eleven controls, kResetY is 84 + 11 * 22 + 14 = 340 and kBackY is 362, clear of the message
// at 400.
constexpr int kResetY = kFirstY + kControlCount * kStep + 14, kBackY = kResetY + kStep;
constexpr int kMessageY = 400, kHintY = 440;
// A key list ends by 208 + 208 = 416, short of the pad column at 432, which itself ends at 640.
constexpr int kLabelX = 64, kKeysX = 208, kPadX = 432, kColumnRoom = 208;

// The first key and the first button of two lists of names, as "Return/A";
// either alone when the other list is empty.
std::string KeyAndButton(const std::string& keys, const std::string& buttons) {
  // Without a ", " find gives npos and substr takes the whole list: "Return, Z" gives "Return",
  // "A" stays "A".
  const auto first = [](const std::string& list) { return list.substr(0, list.find(", ")); };
  if (keys.empty()) return first(buttons);
  if (buttons.empty()) return first(keys);
  return first(keys) + "/" + first(buttons);
}

// The table is indexed by the enum's value, so its entries must stand in the order of Control.
std::string_view ControlLabel(Language lang, Control control) {
  return Text(lang, kControlLabels[static_cast<std::size_t>(control)]);
}

// What a finished binding did; a swap names what the other control has now.
std::string Outcome(const Binding& bound, Control control, BindingSource column,
                    const ControlNames& names, Language lang) {
  const std::string label(ControlLabel(lang, control));
  if (!bound.swappedWith) return Text(lang, TextId::BoundTo, {label, bound.name});
  const Control other = *bound.swappedWith;
  // names must be fetched after the binding, or this would tell what the other control had before
  // the swap. It may have nothing left in this column.
  const std::string& now = column == BindingSource::Key ? names.Keys(other) : names.Buttons(other);
  return Text(
      lang, TextId::Swapped,
      {bound.name, ControlLabel(lang, other), now.empty() ? Text(lang, TextId::Unbound) : now});
}

void DrawList(kit::Kit& kit, const ControlsScreen& screen, const ControlNames& names,
              Language lang) {
  DrawCentred(kit, kTitleY, colorWhite, Text(lang, TextId::ControlsTitle));
  kit.DrawTextAt(kKeysX, kHeaderY, colorWhite,
                 std::string(Text(lang, TextId::ControlsKeys)).c_str());
  kit.DrawTextAt(kPadX, kHeaderY, colorWhite, std::string(Text(lang, TextId::ControlsPad)).c_str());
  const std::string none(Text(lang, TextId::Unbound));
  for (int i = 0; i < kControlCount; ++i) {
    const auto control = static_cast<Control>(i);
    const int y = kFirstY + i * kStep;
    const bool lit = i == screen.row;
    // The label is never lit; the cursor shows on the key cell or the button cell of the row.
    DrawCell(kit, kLabelX, y, std::string(ControlLabel(lang, control)), false);
    const std::string& keys = names.Keys(control);
    const std::string& buttons = names.Buttons(control);
    const bool keyLit = lit && screen.column == BindingSource::Key;
    const bool padLit = lit && screen.column == BindingSource::Button;
    DrawCell(kit, kKeysX, y, FittedText(keys.empty() ? none : keys, kColumnRoom), keyLit);
    DrawCell(kit, kPadX, y, FittedText(buttons.empty() ? none : buttons, kColumnRoom), padLit);
  }
  // The last two rows have one cell each, so they are lit whichever column is chosen.
  DrawCell(kit, kLabelX, kResetY, std::string(Text(lang, TextId::ControlsReset)),
           screen.row == kResetRow);
  DrawCell(kit, kLabelX, kBackY, std::string(Text(lang, TextId::ControlsBack)),
           screen.row == kBackRow);
}

}  // namespace

bool RunControls(kit::Kit& kit, const MenuKeys& keys, bool backKey, ControlsScreen& screen,
                 PlayerChoices& choices) {
  const Language lang = choices.Current().game.language;
  bool leave = false;
  if (screen.waiting) {
    // The press goes to the binding, not to the menu.
    if (const std::optional<Binding> bound = choices.PollBinding()) {
      // A cancelled binding ends the wait as well. The menu keys are not looked at in this pass
      // either, so the press that was bound does not also move or choose.
      screen.waiting = false;
      // Row and column cannot change during the wait, so they still name what StartBinding was
      // given.
      screen.message = bound->cancelled ? std::string()
                                        : Outcome(*bound, static_cast<Control>(screen.row),
                                                  screen.column, choices.Names(), lang);
    }
  } else {
    // The cursor moves first, so a choice in the same pass acts on the new row.
    screen.row = MovedCursor(screen.row, keys, kRows);
    // With two columns, left and right both mean the other one. This also works on the reset and
    // back rows, where it shows only once the cursor is on a control again.
    if (keys.left || keys.right) {
      screen.column =
          screen.column == BindingSource::Key ? BindingSource::Button : BindingSource::Key;
    }
    if (backKey || keys.back || (keys.choose && screen.row == kBackRow)) {
      leave = true;
      // The screen state belongs to the caller, so a message left in it could show again on the
      // next visit.
      screen.message.clear();
    } else if (keys.choose && screen.row == kResetRow) {
      choices.ResetControls();
      screen.message.clear();
    } else if (keys.choose) {
      // The reset and back rows were handled above, so the row is a control's number here and the
      // cast holds.
      choices.StartBinding(static_cast<Control>(screen.row), screen.column);
      screen.waiting = true;
      screen.message.clear();
    }
  }

  // Asked once the pass's binding or reset is done, for all the drawing.
  const ControlNames& names = choices.Names();
  DrawList(kit, screen, names, lang);
  // The prompt and the message share one place; starting a binding clears the message, and the
  // prompt stays until the wait ends.
  if (screen.waiting) {
    const TextId ask = screen.column == BindingSource::Key ? TextId::PressKey : TextId::PressButton;
    DrawCentred(kit, kMessageY, colorYellow, Text(lang, ask));
  } else if (!screen.message.empty()) {
    DrawCentred(kit, kMessageY, colorWhite, FittedText(screen.message, kScreenWidth));
  }
  // A pad's A chooses here as the confirm key does, and its back button goes back.
  const std::string choose =
      KeyAndButton(names.Keys(Control::Confirm), names.Buttons(Control::Jump));
  const std::string back = KeyAndButton(names.Keys(Control::Back), names.Buttons(Control::Back));
  DrawCentred(kit, kHintY, colorWhite,
              FittedText(Text(lang, TextId::ControlsHint, {choose, back}), kScreenWidth));
  // The pass that leaves has still drawn the whole screen.
  return leave;
}

}  // namespace sr
