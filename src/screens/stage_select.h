// The stage select, opened from the title menu with the stages key: every
// stage the game knows, each with its name, its length, whether the player
// has cleared it and their best time, in a list that scrolls when there are
// many, and Back at its end.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "screens/menu_keys.h"
#include "shared/player_choices.h"

namespace sr {

// What the list says of one stage.
struct StageRow {
  std::string nameJa;
  std::string nameEn;
  int columns = 0;
  bool cleared = false;
  std::optional<std::uint64_t> bestPasses;  // the best run's time, in play passes
  // Its author has won it from the start since its last change.
  bool authorCleared = false;
};

struct StageSelect {
  int cursor = 0;
  int top = 0;  // the first entry shown
  // "New stage" and "Open a stage..." are offered after the stages, and
  // Right on a stage edits it.
  bool editor = false;
  // "Open a stage..." lists these shared stage files (their names as
  // shown) instead of the stages, with Back at the end.
  bool opening = false;
  std::vector<std::string> files;
  int fileCursor = 0;
  int fileTop = 0;
  // One line from the last thing done (a stage installed, or why not).
  std::string note;
};

struct StageSelectOutcome {
  bool back = false;
  std::optional<std::size_t> chosen;  // an index into the rows
  bool newStage = false;
  std::optional<std::size_t> edit;        // an index into the rows
  bool openShared = false;                // "Open a stage..." chosen
  std::optional<std::size_t> openedFile;  // an index into the files
};

// What the player has done on one stage, for the line below the list.
struct StageTally {
  std::uint64_t attempts = 0;
  std::uint64_t clears = 0;
};
// The tally of the stage on a row: nullopt while the records are still
// being read. An empty function: no such line.
using StageTallies = std::function<std::optional<StageTally>(std::size_t row)>;

// The line under the list that tallies the stage under the cursor; it is
// drawn below every entry, so the entries keep their places.
inline constexpr int kStageTallyY = 418;

// The most entries shown at once, Back included.
inline constexpr int kStageRowsShown = 11;

// "41.63": a time in play passes as seconds with two decimals.
std::string StageTimeText(std::uint64_t passes);

// Draws the list (the screen is cleared by the caller); Backspace and the
// pause key go back, as does choosing Back. With the editor offered, "New
// stage" and "Open a stage..." come before Back and Right on a stage opens
// it in the editor. Below the list one line says what was just done, or
// tallies the stage under the cursor (attempts, clears, the best time, with
// tallies given) and says when its author has cleared it.
StageSelectOutcome RunStageSelect(kit::Kit& kit, const MenuKeys& keys, bool backKey,
                                  StageSelect& menu, std::span<const StageRow> rows,
                                  const Wording& words, const StageTallies& tallies = {});

// The tally line's text: attempts, clears, and the best time when there is
// one; "reading" while the records are read.
std::string StageTallyText(const std::optional<StageTally>& tally,
                           const std::optional<std::uint64_t>& bestPasses, Language language);

}  // namespace sr
