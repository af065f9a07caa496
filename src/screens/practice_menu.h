// "Practice from": the points of the stage a practice round may start from,
// a list that scrolls when the best run offers many, and Back at its end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "kit/kit.h"
#include "screens/menu_keys.h"
#include "shared/player_choices.h"

namespace sr {

enum class PracticePlace { Start, Platform1, Platform2, FinalStretch, BestRun };

// What a menu entry names: a place on the shipped route, or a time into the
// player's best run.
struct PracticeSpot {
  PracticePlace place = PracticePlace::Start;
  std::uint64_t seconds = 0;  // BestRun only
};

struct PracticeMenu {
  int cursor = 0;
  int top = 0;  // the first entry shown
};

struct PracticeMenuOutcome {
  bool back = false;
  std::optional<std::size_t> chosen;  // an index into the spots
};

// The most entries shown at once, Back included.
inline constexpr int kPracticeRowsShown = 11;

// Draws the list (the screen is cleared by the caller); Backspace and the
// pause key go back, as does choosing Back.
PracticeMenuOutcome RunPracticeMenu(kit::Kit& kit, const MenuKeys& keys, bool backKey,
                                    PracticeMenu& menu, std::span<const PracticeSpot> spots,
                                    const Wording& words);

}  // namespace sr
