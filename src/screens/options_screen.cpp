/*
 * Runs one pass of the options: it moves the cursor, turns the keys into an outcome or a changed
 * copy of the choices, then draws. The rows are rebuilt from kRows on each call, without Practice
 * when it isn't offered, so the cursor is an index into the shown rows and not an Entry value. A
 * changed copy goes to PlayerChoices::Change before the drawing, which reads Current again and so
 * works from the choices as they stand after the keys.
 */
#include "screens/options_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "screens/menu_list.h"
#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

enum class Entry {
  Language,
  Volume,
  Mute,
  Fullscreen,
  Scaling,
  Timer,
  Ghost,
  Speed,
  HoldOnLoss,
  Controls,
  Practice,
  Back
};

struct OptionRow {
  Entry entry;
  TextId label;
};

// clang-format off
constexpr std::array<OptionRow, 12> kRows = {{
  {Entry::Language,   TextId::OptionLanguage},
  {Entry::Volume,     TextId::OptionVolume},
  {Entry::Mute,       TextId::OptionMute},
  {Entry::Fullscreen, TextId::OptionFullscreen},
  {Entry::Scaling,    TextId::OptionScaling},
  {Entry::Timer,      TextId::OptionTimer},
  {Entry::Ghost,      TextId::OptionGhost},
  {Entry::Speed,      TextId::OptionSpeed},
  {Entry::HoldOnLoss, TextId::OptionHoldOnLoss},
  {Entry::Controls,   TextId::OptionControls},
  {Entry::Practice,   TextId::PracticeFrom},
  {Entry::Back,       TextId::OptionBack},
}};
// clang-format on

constexpr int kTitleY = 48, kFirstY = 112, kStep = 28, kHintY = 440;
constexpr int kLabelX = 184, kValueX = 360;
constexpr int kVolumeStep = 10, kLoudest = 100;
// The game speeds, slowest first.
constexpr std::array<int, 6> kSpeeds = {50, 60, 70, 80, 90, 100};

std::string OnOff(Language lang, bool on) {
  return std::string(Text(lang, on ? TextId::On : TextId::Off));
}

std::string ValueText(Entry entry, const Choices& c) {
  const Language lang = c.language;
  switch (entry) {
    case Entry::Language:
      return std::string(Text(lang, TextId::LanguageName));
    case Entry::Volume:
      return "< " + std::to_string(c.volume) + " >";
    case Entry::Mute:
      return OnOff(lang, c.mute);
    case Entry::Fullscreen:
      return OnOff(lang, c.fullscreen);
    case Entry::Scaling:
      return std::string(Text(lang, c.fitScaling ? TextId::ScalingFit : TextId::ScalingInteger));
    case Entry::Timer:
      return OnOff(lang, c.timer);
    case Entry::Ghost:
      return OnOff(lang, c.ghost);
    case Entry::Speed:
      return "< " + std::to_string(c.speed) + "% >";
    case Entry::HoldOnLoss:
      return OnOff(lang, c.holdOnLoss);
    // These rows hold no setting; the empty text returned below makes DrawEntry leave the value
    // column blank.
    case Entry::Controls:
    case Entry::Practice:
    case Entry::Back:
      break;
  }
  return {};
}

// Volume moves to the next multiple of ten either way; choosing steps up and
// goes round to silence after the loudest.
int SteppedVolume(int volume, int step) {
  // Only choosing wraps: at 100 it gives 0, while Right at 100 works out 110 and is clamped back
  // to 100.
  if (step == 0 && volume >= kLoudest) return 0;
  // Integer division brings a volume between steps onto the grid: 37 goes up to (3 + 1) * 10 = 40
  // and down to (46 / 10 - 1) * 10 = 30. From 0, down works out as -10 and the clamp lifts it to
  // 0.
  const int up = (volume / kVolumeStep + 1) * kVolumeStep;
  const int down = ((volume + kVolumeStep - 1) / kVolumeStep - 1) * kVolumeStep;
  return std::clamp(step < 0 ? down : up, 0, kLoudest);
}

// Left slows the game and Right speeds it up, each stopping at the end;
// choosing steps down and goes round to full speed after the slowest.
int SteppedSpeed(int speed, int step) {
  const auto at = std::find(kSpeeds.begin(), kSpeeds.end(), speed);
  // A speed that isn't in the list counts as the last one, 100, so 75 goes to 90 on Left or on
  // choosing.
  const int index = at == kSpeeds.end() ? static_cast<int>(kSpeeds.size()) - 1
                                        : static_cast<int>(at - kSpeeds.begin());
  const int last = static_cast<int>(kSpeeds.size()) - 1;
  // Choosing at 50 (index 0) goes round to 100, and at 80 gives 70. Left at 50 would be index -1
  // and is clamped to 0, so the speed stays as it is.
  const int next = step == 0 ? (index == 0 ? last : index - 1) : std::clamp(index + step, 0, last);
  return kSpeeds[static_cast<std::size_t>(next)];
}

// The choices after stepping the entry's value; step is -1, 0 (chosen) or 1.
Choices Stepped(Entry entry, Choices c, int step) {
  switch (entry) {
    case Entry::Language:
      // Settings with two values flip whatever the step, so Left, Right and choosing all do the
      // same to them.
      c.language = c.language == Language::Japanese ? Language::English : Language::Japanese;
      break;
    case Entry::Volume:
      c.volume = SteppedVolume(c.volume, step);
      break;
    case Entry::Mute:
      c.mute = !c.mute;
      break;
    case Entry::Fullscreen:
      c.fullscreen = !c.fullscreen;
      break;
    case Entry::Scaling:
      c.fitScaling = !c.fitScaling;
      break;
    case Entry::Timer:
      c.timer = !c.timer;
      break;
    case Entry::Ghost:
      c.ghost = !c.ghost;
      break;
    case Entry::Speed:
      c.speed = SteppedSpeed(c.speed, step);
      break;
    case Entry::HoldOnLoss:
      c.holdOnLoss = !c.holdOnLoss;
      break;
    // The copy comes back unchanged, so Left or Right on these rows ends as Stay.
    case Entry::Controls:
    case Entry::Practice:
    case Entry::Back:
      break;
  }
  return c;
}

// The rows shown: "Practice from" only where there are points to practise
// from.
std::vector<OptionRow> ShownRows(bool practice) {
  std::vector<OptionRow> rows;
  for (const OptionRow& row : kRows) {
    if (row.entry != Entry::Practice || practice) rows.push_back(row);
  }
  return rows;
}

}  // namespace

OptionsOutcome RunOptions(kit::Kit& kit, const MenuKeys& keys, bool backKey, OptionsScreen& screen,
                          PlayerChoices& choices) {
  const std::vector<OptionRow> rows = ShownRows(screen.practice);
  // The cursor must already lie within the shown rows: MovedCursor wraps it only when Up or Down
  // is pressed, and the next line indexes with it.
  screen.cursor = MovedCursor(screen.cursor, keys, static_cast<int>(rows.size()));
  const Entry lit = rows[static_cast<std::size_t>(screen.cursor)].entry;

  OptionsOutcome outcome = OptionsOutcome::Stay;
  // Going back is tested first and wins over any other key. The rows that open something are
  // tested before the general branch, so choosing them never reaches Stepped.
  if (backKey || keys.back || (keys.choose && lit == Entry::Back)) {
    outcome = OptionsOutcome::Back;
  } else if (keys.choose && lit == Entry::Controls) {
    outcome = OptionsOutcome::Controls;
  } else if (keys.choose && lit == Entry::Practice) {
    outcome = OptionsOutcome::Practice;
  } else if (keys.choose || keys.left || keys.right) {
    const Choices now = choices.Current();
    // With several keys down at once, choosing wins over Left, and Left over Right.
    const Choices next = Stepped(lit, now, keys.choose ? 0 : keys.left ? -1 : 1);
    // Change is called only for a real difference, so Right at volume 100 saves nothing and the
    // outcome remains Stay.
    if (next != now) {
      choices.Change(next);
      outcome = OptionsOutcome::Changed;
    }
  }

  const Choices shown = choices.Current();
  const Language lang = shown.language;
  DrawCentred(kit, kTitleY, colorWhite, Text(lang, TextId::OptionsTitle));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int y = kFirstY + static_cast<int>(i) * kStep;
    const std::string label(Text(lang, rows[i].label));
    DrawEntry(kit, kLabelX, y, label, kValueX, ValueText(rows[i].entry, shown),
              static_cast<int>(i) == screen.cursor);
  }
  const ControlNames& names = choices.Names();
  DrawCentred(
      kit, kHintY, colorWhite,
      FittedText(Text(lang, TextId::OptionsHint, {names.Keys(Control::Back)}), kScreenWidth));
  return outcome;
}

}  // namespace sr
