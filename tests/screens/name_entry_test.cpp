// Writing a stage's names by the grid alone (a pad) and by typing, within
// the bound, and finishing only with both names written.
#include "screens/name_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"
#include "kit/headless/headless_kit.h"

namespace sr {
namespace {

// Presses, one a pass: u d l r (arrows), c (confirm), b (back: erase),
// p (next page).
NameEntryOutcome Press(NameEntry& entry, std::string_view presses) {
  NameEntryOutcome outcome = NameEntryOutcome::Stay;
  for (const char key : presses) {
    NameKeys keys;
    keys.move.up = key == 'u';
    keys.move.down = key == 'd';
    keys.move.left = key == 'l';
    keys.move.right = key == 'r';
    keys.choose = key == 'c';
    keys.erase = key == 'b';
    keys.nextPage = key == 'p';
    outcome = RunNameEntry(entry, keys);
  }
  return outcome;
}

NameEntryOutcome Type(NameEntry& entry, std::string_view text, bool cancel = false) {
  NameKeys keys;
  keys.typed = text;
  keys.cancel = cancel;
  return RunNameEntry(entry, keys);
}

TEST(NameEntry, APadAloneWritesBothNamesAndFinishes) {
  NameEntry entry = OpenNameEntry("", "");
  // Down past the Japanese name's line to the grid: A, and B to its right.
  EXPECT_EQ(Press(entry, "ddcrc"), NameEntryOutcome::Stay);
  EXPECT_EQ(entry.field, NameField::English) << "walking past a name's line writes on";
  // Up to the Japanese name's line, confirm: it is the one written now.
  Press(entry, "uc");
  EXPECT_EQ(entry.field, NameField::Japanese);
  // The kana page: its first cell is あ; a back erases a whole character.
  Press(entry, "ppdcccb");
  EXPECT_EQ(entry.names[1], "ああ");
  // Up round past the first line lands on the commands: Done is the last.
  entry.row = 0;
  Press(entry, "ul");
  EXPECT_EQ(entry.row, NameCommandsRow(entry.page));
  EXPECT_EQ(entry.column, static_cast<int>(NameCommand::Done));
  EXPECT_EQ(Press(entry, "c"), NameEntryOutcome::Done);
  EXPECT_EQ(entry.names[0], "AB");
  EXPECT_EQ(entry.names[1], "ああ");
}

TEST(NameEntry, TypedThenConfirmedOnItsLineFinishes) {
  NameEntry entry = OpenNameEntry("", "ほし");
  Type(entry, "Star");
  EXPECT_EQ(Press(entry, "c"), NameEntryOutcome::Done);
  EXPECT_EQ(entry.names[0], "Star");
}

TEST(NameEntry, DoneAsksForTheEmptyNameAndTrimsSpaces) {
  NameEntry entry = OpenNameEntry("  Sky Road ", "   ");
  EXPECT_EQ(Press(entry, "c"), NameEntryOutcome::Stay);
  EXPECT_TRUE(entry.emptyName);
  EXPECT_EQ(entry.field, NameField::Japanese) << "the name left to write is the one written";
  EXPECT_EQ(entry.row, 1);
  EXPECT_EQ(entry.names[0], "Sky Road");
  EXPECT_EQ(Type(entry, "空の道"), NameEntryOutcome::Stay);
  EXPECT_FALSE(entry.emptyName);
  EXPECT_EQ(Press(entry, "c"), NameEntryOutcome::Done);
  EXPECT_EQ(entry.names[1], "空の道");
  EXPECT_EQ(Type(entry, "x", true), NameEntryOutcome::Cancel);
  EXPECT_EQ(entry.names[1], "空の道") << "a cancel types nothing";
}

TEST(NameEntry, TypedTextKeepsPrintableCharactersUpToTheBound) {
  const struct {
    const char* name;
    std::string typed;
    std::string kept;
  } cases[] = {
      {"plain", "Cave", "Cave"},
      {"controls and a tab dropped", "a\tb\nc\x7f", "abc"},
      {"bytes that are no UTF-8 dropped", "a\xff\xc3(b", "a(b"},
      {"kana", "ほし", "ほし"},
      {"cut at the bound", std::string(40, 'x'), std::string(kMaxNameChars, 'x')},
  };
  for (const auto& c : cases) {
    NameEntry entry = OpenNameEntry("", "");
    Type(entry, c.typed);
    EXPECT_EQ(entry.names[0], c.kept) << c.name;
  }
  NameEntry full = OpenNameEntry("", "");
  std::string kana;
  for (std::size_t i = 0; i < kMaxNameChars + 3; ++i) kana += "ア";
  Type(full, kana);
  EXPECT_TRUE(base::IsValidUtf8(full.names[0]));
  EXPECT_EQ(full.names[0].size(), kMaxNameChars * 3) << "cut between characters, never in one";
}

// On every page the cursor walks off each edge and back onto a cell that
// holds a character or a command, never past a short last row.
TEST(NameEntry, TheCursorStaysOnCellsOfEveryPage) {
  for (int page = 0; page < NamePageCount(); ++page) {
    for (const char* walk :
         {"uuuu", "lll", "dddddddddddd", "rrrrrrrrrrrrrrr", "ulululul", "drdrdrdrdr", "uurrrpd"}) {
      NameEntry entry = OpenNameEntry("", "");
      entry.page = page;
      for (const char* at = walk; *at != '\0'; ++at) {
        Press(entry, std::string_view(at, 1));
        const std::string where = "page " + std::to_string(page) + " walk " + walk;
        if (entry.row < kNameGridRow) continue;
        if (entry.row < NameCommandsRow(entry.page)) {
          EXPECT_FALSE(NameCharacter(entry.page, entry.row - kNameGridRow, entry.column).empty())
              << where;
        } else {
          EXPECT_EQ(entry.row, NameCommandsRow(entry.page)) << where;
          EXPECT_LT(entry.column, kNameCommandCount) << where;
        }
      }
    }
    for (int row = 0; row < NamePageRows(page); ++row) {
      for (int column = 0; column < kNameGridColumns; ++column) {
        const std::string_view character = NameCharacter(page, row, column);
        if (character.empty()) continue;
        EXPECT_EQ(base::Utf8SequenceLength(character, 0), character.size())
            << "page " << page << " cell " << row << "," << column;
      }
    }
  }
}

// The hint names only keys that still act while the keyboard types: a
// letter, a digit or Space bound to a control types instead.
TEST(NameEntry, TheHintLeavesOutKeysThatType) {
  ControlNames names = ShippedControlNames();
  names.keys[static_cast<std::size_t>(Control::Confirm)] = "Return, Z, Keypad 5, Keypad Enter";
  names.keys[static_cast<std::size_t>(Control::Back)] = "\",\", Space, Backspace";
  names.keys[static_cast<std::size_t>(Control::Pause)] = "P";
  kit::HeadlessKit kit;
  kit.InitKit();
  kit.ClearBackBuffer();
  DrawNameEntry(kit, OpenNameEntry("a", "b"), {Language::English, &names});
  std::string hint;
  for (const kit::DrawCall& call : kit.Calls()) {
    if (call.kind == kit::DrawCall::Kind::Text && call.y > 400) hint = call.text;
  }
  EXPECT_EQ(hint, "Return, Keypad Enter: choose  Backspace: erase");
}

}  // namespace
}  // namespace sr
