// The program-wide state, in one record owned by whoever runs the game (the
// entry point, the replay tool, a test), so that each can start afresh.
#pragma once

#include <cstdint>
#include <optional>

#include "game/round_companion.h"
#include "screens/title_menu.h"
#include "shared/images.h"
#include "shared/input.h"
#include "shared/language.h"
#include "shared/player_choices.h"
#include "shared/scene.h"
#include "stage/play_pass.h"
#include "stage/round_state.h"

namespace sr {

// What the player chose to see beside the game; none of it changes play.
struct Extras {
  // The round's time in a corner, and this run's and the best time at the
  // goal.
  bool timer = false;
  // The best run's time in play passes, when one is kept.
  std::optional<std::uint64_t> bestTime;
  // The session is being recorded, so that a faster run becomes the best.
  bool recording = false;
  // Runs beside the round (the best run raced in lock-step); null when off.
  RoundCompanion* companion = nullptr;
  // What the options screens show and change; null where there are none.
  PlayerChoices* choices = nullptr;
  // The player has no settings file yet: the language is asked first.
  bool chooseLanguage = false;
  Language language = Language::Japanese;
};

struct Game {
  Scene scene = Scene::Menu;
  Input input;
  TitleMenu menu;
  Images images;
  RoundState round;
  // What the round's pass did in the pass just run; all quiet when that pass
  // ran no play block (the sound effects read it).
  PlayPassResult playPass;
  // The loop holds the round still; the picture stays with a label over it.
  bool paused = false;
  // The keys as the pause reads them. The game's own record stands still
  // while paused, so that a session record replays exactly as it was played.
  Input pauseInput;
  // Play passes of the round under way, the one that ended it included: its
  // time is this / 60 seconds.
  std::uint64_t roundPasses = 0;
  Extras extras;
};

}  // namespace sr
