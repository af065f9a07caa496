/*
 * Runs and draws the screen on which two names are written. A NameEntry holds what lasts between
 * passes: the names, the one being written, the page and the cursor. RunNameEntry applies one pass
 * of keys to it, and DrawNameEntry shows it without changing it. Both take the grid's shape from
 * the same page functions, so the cell that is lit is the cell that confirm picks. The cursor's
 * row decides what confirm does: a name's line, a character or a command.
 */
#include "screens/name_entry.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "screens/menu_list.h"
#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

// Each page's characters, in the order the grid shows them, row by row.
constexpr std::string_view kPages[] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-'.!?&:/()+#,_",
    "abcdefghijklmnopqrstuvwxyz0123456789-'.!?&:/()+#,_",
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
    "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょー",
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
    "ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポァィゥェォッャュョーヴ",
};
constexpr int kPageCount = static_cast<int>(std::size(kPages));
// What the next-page command calls each page.
constexpr std::string_view kPageNames[kPageCount] = {"ABC", "abc", "かな", "カナ"};

// Splits UTF-8 text into one view per character. The views point into the text, so it must outlive
// them. The step is at least one byte, so the loop moves on even where no sequence length is
// found.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = std::max<std::size_t>(1, base::Utf8SequenceLength(text, at));
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

// The pages are split once, on the first call. Their views stay valid because they point into the
// literals of kPages. The page is not checked here: it must be from 0 to kPageCount - 1.
const std::vector<std::string_view>& PageCharacters(int page) {
  static const std::array<std::vector<std::string_view>, kPageCount> pages = [] {
    std::array<std::vector<std::string_view>, kPageCount> split;
    for (int i = 0; i < kPageCount; ++i) split[static_cast<std::size_t>(i)] = Characters(kPages[i]);
    return split;
  }();
  return pages[static_cast<std::size_t>(page)];
}

std::size_t CharacterCount(std::string_view text) { return Characters(text).size(); }

std::string& FieldText(NameEntry& entry) {
  return entry.names[static_cast<std::size_t>(entry.field)];
}

// Adds what fits of the text: printable characters, up to the bound.
void Append(NameEntry& entry, std::string_view text) {
  std::string& name = FieldText(entry);
  std::size_t count = CharacterCount(name);
  for (std::string_view character : Characters(text)) {
    // The bound counts characters, not bytes: 24 kana take 72 bytes. A name already longer is left
    // whole but takes no more.
    if (count >= kMaxNameChars) break;
    const base::Utf8Char decoded = base::DecodeUtf8(character, 0);
    // Skips what does not decode, control characters such as a line break, and Delete; the
    // characters after them are still added.
    if (decoded.length == 0 || decoded.code < 0x20 || decoded.code == 0x7f) continue;
    name += character;
    ++count;
  }
  entry.emptyName = false;
}

// Takes off the last character's whole bytes, three for a kana, so no broken sequence is left. An
// empty name stays empty.
void EraseLast(NameEntry& entry) {
  std::string& name = FieldText(entry);
  const std::vector<std::string_view> characters = Characters(name);
  if (!characters.empty()) name.resize(name.size() - characters.back().size());
}

// The first page has 4 rows of characters, so its grid is rows 2 to 5 and its commands are row 6.
bool OnGrid(const NameEntry& entry) {
  return entry.row >= kNameGridRow && entry.row < NameCommandsRow(entry.page);
}

// Cells on the cursor's row: none on a name's line.
int RowLength(const NameEntry& entry) {
  if (entry.row < kNameGridRow) return 1;
  if (!OnGrid(entry)) return kNameCommandCount;
  const int count = static_cast<int>(PageCharacters(entry.page).size());
  // The last row may be short: the first page's 50 characters leave 50 - 39 = 11 cells there.
  return std::min(kNameGridColumns, count - (entry.row - kNameGridRow) * kNameGridColumns);
}

// The cursor kept on a cell that exists after the page or the row changed.
void KeepOnCells(NameEntry& entry) {
  // Going from the last page to the first, row 7, column 12 becomes row 6, the commands, and then
  // column 3.
  entry.row = std::clamp(entry.row, 0, NameCommandsRow(entry.page));
  entry.column = std::clamp(entry.column, 0, RowLength(entry) - 1);
}

void Move(NameEntry& entry, const MenuKeys& keys) {
  const int rows = NameCommandsRow(entry.page) + 1;
  if (keys.down || keys.up) {
    const bool wasOnCommands = entry.row == rows - 1;
    // The column kept across when the row is of the other width.
    int column = entry.column;
    // Up is rows - 1 steps forward, which keeps the remainder from going negative. With 7 rows, Up
    // from row 0 gives 6. Down wins when both are pressed.
    entry.row = (entry.row + (keys.down ? 1 : rows - 1)) % rows;
    const bool onCommands = entry.row == rows - 1;
    // Scales the column between 4 commands and 13 cells, so the cursor stays at about the same
    // place across: command 2 leads to cell 6, and cell 12 to command 3.
    if (wasOnCommands && !onCommands) column = column * kNameGridColumns / kNameCommandCount;
    if (!wasOnCommands && onCommands) column = column * kNameCommandCount / kNameGridColumns;
    // A name's line has one place; the column comes back below it.
    if (entry.row >= kNameGridRow) entry.column = column;
  }
  if (entry.row >= kNameGridRow) {
    const int length = RowLength(entry);
    // Clamped before Left and Right, as the new row may be shorter: column 12 moved down into a
    // row of 11 cells becomes 10, and Right then wraps to 0.
    entry.column = std::clamp(entry.column, 0, length - 1);
    if (keys.right) entry.column = (entry.column + 1) % length;
    if (keys.left) entry.column = (entry.column + length - 1) % length;
  }
}

void TurnPage(NameEntry& entry) {
  // Read before the page changes, because the commands' row moves with the page's height: from the
  // second page to the third it goes from 6 to 9. The cursor follows it, so the next-page command
  // can be chosen again and again.
  const bool onCommands = entry.row == NameCommandsRow(entry.page);
  entry.page = (entry.page + 1) % kPageCount;
  if (onCommands) entry.row = NameCommandsRow(entry.page);
  KeepOnCells(entry);
}

// Trims both names in place, whichever is being written, so a name of spaces alone counts as
// empty. With both empty, the English one comes first.
NameEntryOutcome Finish(NameEntry& entry) {
  for (std::string& name : entry.names) name = TrimmedName(name);
  entry.emptyName = entry.names[0].empty() || entry.names[1].empty();
  if (!entry.emptyName) return NameEntryOutcome::Done;
  // The empty one is the one to write next.
  entry.field = entry.names[0].empty() ? NameField::English : NameField::Japanese;
  // A name's line has the same number as its field. The cursor lands on the name being written, so
  // the next confirm there tries to finish again.
  entry.row = static_cast<int>(entry.field);
  return NameEntryOutcome::Stay;
}

NameEntryOutcome RunCommand(NameEntry& entry, NameCommand command) {
  switch (command) {
    case NameCommand::Space:
      Append(entry, " ");
      break;
    case NameCommand::Erase:
      EraseLast(entry);
      break;
    case NameCommand::NextPage:
      TurnPage(entry);
      break;
    case NameCommand::Done:
      return Finish(entry);
  }
  return NameEntryOutcome::Stay;
}

NameEntryOutcome Choose(NameEntry& entry) {
  if (entry.row < kNameGridRow) {
    const auto line = static_cast<NameField>(entry.row);
    // Confirm on the other name's line just switches the writing to it; a second confirm there
    // finishes.
    if (line == entry.field) return Finish(entry);
    entry.field = line;
    return NameEntryOutcome::Stay;
  }
  if (OnGrid(entry)) {
    Append(entry, NameCharacter(entry.page, entry.row - kNameGridRow, entry.column));
    return NameEntryOutcome::Stay;
  }
  // On the commands' row the column is the NameCommand's value. Move has already clamped it to 0
  // to 3 in the same pass.
  return RunCommand(entry, static_cast<NameCommand>(entry.column));
}

}  // namespace

// The cursor starts on the English name's line with that name being written, so confirm at once
// finishes if neither name is empty.
NameEntry OpenNameEntry(std::string nameEn, std::string nameJa) {
  NameEntry entry;
  entry.names = {std::move(nameEn), std::move(nameJa)};
  return entry;
}

std::string TrimmedName(std::string_view name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // A character other than a space was found, so the search from the end succeeds too: "  ab " has
  // its first at 2 and its last at 3, which gives 2 characters.
  return std::string(name.substr(first, name.find_last_not_of(' ') - first + 1));
}

int NamePageCount() { return kPageCount; }

int NamePageRows(int page) {
  const int count = static_cast<int>(PageCharacters(page).size());
  // Rounds up, so a partly filled last row counts: 50 characters make 4 rows, 81 make 7.
  return (count + kNameGridColumns - 1) / kNameGridColumns;
}

std::string_view NameCharacter(int page, int row, int column) {
  const std::vector<std::string_view>& characters = PageCharacters(page);
  // A column past the grid's width would otherwise read a character of the next row.
  if (row < 0 || column < 0 || column >= kNameGridColumns) return "";
  const std::size_t at =
      static_cast<std::size_t>(row) * kNameGridColumns + static_cast<std::size_t>(column);
  return at < characters.size() ? characters[at] : "";
}

NameEntryOutcome RunNameEntry(NameEntry& entry, const NameKeys& keys) {
  // Cancel comes before the rest, so text typed in the same pass is dropped. Edits from earlier
  // passes stay in the entry.
  if (keys.cancel) return NameEntryOutcome::Cancel;
  if (!keys.typed.empty()) Append(entry, keys.typed);
  if (keys.nextPage) TurnPage(entry);
  if (keys.erase) EraseLast(entry);
  Move(entry, keys.move);
  // Confirm acts last: on the cell the cursor has just reached, and with this pass's typed text
  // already in the name.
  return keys.choose ? Choose(entry) : NameEntryOutcome::Stay;
}

namespace {

constexpr int kTitleY = 40;
constexpr int kFieldX = 72;
constexpr int kFieldValueX = 200;
constexpr int kFirstFieldY = 84;
constexpr int kFieldStep = 28;
constexpr int kGridX = 60;
// The tallest page, 7 rows of 26, puts the commands at 160 + 182 + 12 = 354, still above the hint.
constexpr int kGridY = 160;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 26;
constexpr int kCommandStep = 128;
constexpr int kHintY = 440;
constexpr kit::Color kLitCell = kit::MakeColor(64, 64, 128);

void DrawCharacterCell(kit::Kit& kit, int x, int y, std::string_view text, bool lit) {
  if (lit) kit.DrawFilledBox(x - 4, y - 4, x + kCellWidth - 8, y + kLineHeight + 4, kLitCell);
  const std::string label(text);
  const int width = TextWidth(label);
  // Centres the text on x + 14, the middle of the lit box, which runs from x - 4 to x + 32.
  kit.DrawTextAt(x + (kCellWidth - 12 - width) / 2, y, lit ? colorYellow : colorWhite,
                 label.c_str());
}

// The names of a list ("Return, Z") that type nothing: while the names are
// written a letter, a digit, Space or a sign types itself instead.
std::string KeysThatDoNotType(std::string_view names) {
  std::string kept;
  std::size_t at = 0;
  while (at <= names.size()) {
    std::size_t end = names.find(", ", at);
    if (end == std::string_view::npos) end = names.size();
    const std::string_view name = names.substr(at, end - at);
    // What types: a name of one character, a quoted sign of one byte, Space, and the keypad's keys
    // except its Enter. "Return, Z" thus becomes "Return".
    const bool types = CharacterCount(name) == 1 || (name.size() == 3 && name[0] == '"') ||
                       name == "Space" || (name.starts_with("Keypad ") && name != "Keypad Enter");
    if (!name.empty() && !types) kept += (kept.empty() ? "" : ", ") + std::string(name);
    at = end + 2;
  }
  return kept;
}

std::string CommandLabel(const NameEntry& entry, NameCommand command, Language lang) {
  switch (command) {
    case NameCommand::Space:
      return std::string(Text(lang, TextId::NameEntrySpace));
    case NameCommand::Erase:
      return std::string(Text(lang, TextId::NameEntryErase));
    case NameCommand::NextPage:
      // Names the page the command leads to, not the one shown: "abc" while the first page is up.
      return std::string(kPageNames[(entry.page + 1) % kPageCount]);
    case NameCommand::Done:
      return std::string(Text(lang, TextId::NameEntryDone));
  }
  return {};
}

}  // namespace

void DrawNameEntry(kit::Kit& kit, const NameEntry& entry, const Wording& words) {
  const Language lang = words.language;
  DrawCentred(kit, kTitleY, colorWhite, Text(lang, TextId::NameEntryTitle));
  const TextId fieldNames[] = {TextId::NameEntryEnglish, TextId::NameEntryJapanese};
  for (int i = 0; i < 2; ++i) {
    // The name being written and the line under the cursor can differ: the value is yellow for the
    // first, the label for the second.
    const bool written = static_cast<int>(entry.field) == i;
    const int y = kFirstFieldY + i * kFieldStep;
    std::string value = entry.names[static_cast<std::size_t>(i)];
    // The value is a copy, so the underscore that marks the writing place does not get into the
    // name.
    if (written) value += "_";
    DrawCell(kit, kFieldX, y, std::string(Text(lang, fieldNames[i])), entry.row == i);
    kit.DrawTextAt(kFieldValueX, y, written ? colorYellow : colorWhite, value.c_str());
  }
  const int rows = NamePageRows(entry.page);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kNameGridColumns; ++column) {
      const std::string_view character = NameCharacter(entry.page, row, column);
      if (character.empty()) break;
      DrawCharacterCell(kit, kGridX + column * kCellWidth, kGridY + row * kCellHeight, character,
                        entry.row == kNameGridRow + row && entry.column == column);
    }
  }
  const int commandsY = kGridY + rows * kCellHeight + 12;
  for (int i = 0; i < kNameCommandCount; ++i) {
    DrawCell(kit, kGridX + 24 + i * kCommandStep, commandsY,
             CommandLabel(entry, static_cast<NameCommand>(i), lang),
             entry.row == NameCommandsRow(entry.page) && entry.column == i);
  }
  std::string hint;
  // The warning takes the place of the key hints until text is added or Done succeeds. Without
  // control names the hint stays blank.
  if (entry.emptyName) {
    hint = Text(lang, TextId::NameEntryEmpty);
  } else if (words.names != nullptr) {
    const ControlNames& names = *words.names;
    const std::pair<std::string, TextId> parts[] = {
        {KeysThatDoNotType(names.Keys(Control::Confirm)), TextId::NameEntryPick},
        {KeysThatDoNotType(names.Keys(Control::Back)), TextId::NameEntryEraseHint},
        {KeysThatDoNotType(names.Keys(Control::Pause)), TextId::NameEntryCancel}};
    for (const auto& [keys, text] : parts) {
      // A control whose keys all type text is left out of the hint, since those keys write into
      // the name here.
      if (keys.empty()) continue;
      if (!hint.empty()) hint += Text(lang, TextId::HintGap);
      hint += Text(lang, text, {keys});
    }
  }
  kit.DrawTextAt(4, kHintY, entry.emptyName ? colorYellow : colorWhite,
                 FittedText(hint, kScreenWidth - 8).c_str());
}

}  // namespace sr
