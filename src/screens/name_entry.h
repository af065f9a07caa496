// Writing a stage's two names, its English and its Japanese one. The
// cursor walks the two names' lines, a grid of characters and a row of
// commands under it (a space, erase, the next page of characters, done);
// confirm (Enter, a pad's A) picks the lit character or runs the lit
// command, so a pad alone writes a name. Text the keyboard types goes into
// the name being written. Confirm on a name's line writes that name, and on
// the name being written finishes: a player who types a name and presses
// Enter is done.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "kit/kit.h"
#include "screens/menu_keys.h"
#include "shared/player_choices.h"

namespace sr {

// Characters a name holds at most: it fits the stage select's line.
inline constexpr std::size_t kMaxNameChars = 24;

enum class NameField : int { English, Japanese };
enum class NameCommand : int { Space, Erase, NextPage, Done };
inline constexpr int kNameCommandCount = 4;
inline constexpr int kNameGridColumns = 13;

struct NameEntry {
  std::array<std::string, 2> names;      // by NameField
  NameField field = NameField::English;  // the one typing and picking write
  int page = 0;
  // The cursor's row: 0 and 1 are the names' lines (as NameField), then
  // the page's rows of characters, then the commands.
  int row = 0;
  int column = 0;
  // Done was asked with a name empty: the screen says so.
  bool emptyName = false;
};

enum class NameEntryOutcome { Stay, Done, Cancel };

// What the keys of a pass ask of the names.
struct NameKeys {
  MenuKeys move;           // the arrows; its choose and back are not read
  bool choose = false;     // confirm (Enter, a pad's A)
  bool erase = false;      // back (Backspace, a pad's B)
  bool nextPage = false;   // the stages key (a pad's RB)
  bool cancel = false;     // the pause key: the names as they were
  std::string_view typed;  // text the keyboard typed in the pass (UTF-8)
};

NameEntry OpenNameEntry(std::string nameEn, std::string nameJa);

NameEntryOutcome RunNameEntry(NameEntry& entry, const NameKeys& keys);

// The names with the spaces at either end taken off: what Done keeps.
std::string TrimmedName(std::string_view name);

// The pages of characters: their count, the rows of one, and the character
// at a cell of a page ("" past the page's last).
int NamePageCount();
int NamePageRows(int page);
std::string_view NameCharacter(int page, int row, int column);
// The cursor's row of a page's first row of characters, and of the commands.
inline constexpr int kNameGridRow = 2;
inline int NameCommandsRow(int page) { return kNameGridRow + NamePageRows(page); }

void DrawNameEntry(kit::Kit& kit, const NameEntry& entry, const Wording& words);

}  // namespace sr
