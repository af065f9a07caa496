// The stage file: one stage as UTF-8 text, a line a field, that a person can
// read and a diff can show. docs/stages.md describes it for stage makers;
// this reader and writer are the format's one home in the code.
//
//   scroll-runner-stage 1          format version, always the first line
//   name-ja <text>                 the stage's name in Japanese
//   name-en <text>                 ...and in English
//   author <text>
//   notes <text>                   optional
//   tune <text>                    optional: the music the stage asks for
//   grid <columns>                 20..kMaxStageColumns, then 15 rows of
//   <row 0> ... <row 14>           one character a cell: . 1 2 3 4 5 6 7
//   clear <span>                   the rule tables, any number of each, in
//   land <span> from-above|any-height   the order the rules test them; a
//   head-room <span>               span is (a, b), [a, b], (a, b] or [a, b),
//   re-land <span>                 an end may be -inf or inf (always open)
//   gap-drop <span>
//   walk-off <span>
//   high-land <span> from-above|any-height   the same four for high
//   high-head-room <span>          platforms (cells 4), one cell higher
//   high-re-land <span>
//   high-walk-off <span>
//   hole <span>
//   zone <minX> <maxX> <minY> <maxY>
//   goal <x>                       worldX above x on the ground wins
//   scroll-end <pixels>            the scroll stops at scrollX = -pixels
//
// Lines starting with '#' and blank lines are skipped; a table line may end
// in a '#' comment. Every number is a whole number of stage pixels.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "stage/stage.h"

namespace sr {

inline constexpr int kStageFormatVersion = 1;
inline constexpr std::size_t kMaxStageFileBytes = std::size_t{1024} * 1024;
inline constexpr std::size_t kMaxStageLineBytes = 4096;
inline constexpr std::size_t kMaxStageTextBytes = 200;      // a name, author, notes or tune
inline constexpr std::size_t kMaxStageTableEntries = 4096;  // each table

struct StageRead {
  std::optional<Stage> stage;
  // When there is no stage: one line, "FILE:LINE:COLUMN: what is wrong".
  std::string error;
};

// Reads a stage from its text; `fileName` only names it in the error.
StageRead ParseStageText(std::string_view text, std::string_view fileName);

// Reads the stage file at path: an ordinary file, not a link, a pipe or a
// device, of at most kMaxStageFileBytes.
StageRead ReadStageFile(const std::string& path);

// The stage in canonical form: the fields in the order above, no comments.
// Reading it gives the same stage back.
std::string StageText(const Stage& stage);

// What plays: the grid and the tables, in canonical form, without the
// header. The stage's identity is made from this.
std::string StagePlayText(const Stage& stage);

}  // namespace sr
