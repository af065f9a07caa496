// The stage select's list: each stage's row in the game's language, and
// what the keys choose.
#include "screens/stage_select.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "kit/headless/headless_kit.h"
#include "shared/colors.h"
#include "shared/text_layout.h"

namespace sr {
namespace {

// Runs the stage select pass by pass with made-up keys and rows, then checks the texts it drew,
// the outcome it returned and the state it left in the menu. A pass applies its keys before it
// draws, so the result of a key shows in the same recording. StageSelect carries the cursor and
// the list of files from pass to pass, which is why the order of calls inside a test matters. The
// kit gathers draw calls, and the helpers look only at the words in them, not at their places.
std::vector<std::string> Shown(const kit::HeadlessKit& kit) {
  std::vector<std::string> shown;
  for (const kit::DrawCall& call : kit.Calls()) shown.push_back(call.text);
  return shown;
}

// Matches whole texts, so "Stage 2" is not found in "Stage 29".
bool Has(const std::vector<std::string>& shown, const std::string& text) {
  return std::find(shown.begin(), shown.end(), text) != shown.end();
}

// The second row is the one with everything: cleared, and a best of 257 passes, which at 60 a
// second is 4.28 seconds. The first has no best time, so its row must show neither.
const std::vector<StageRow> kRows = {
    {"はじまりのステージ", "The First Stage", 100, false, {}},
    {"テストのみち", "Test Road", 30, true, 257},
};

TEST(StageSelect, EachRowSaysNameLengthClearAndBestInTheGamesLanguage) {
  const struct {
    Language language;
    // The order matters at one place: the sixth text has to be the word for cleared, because the
    // count at the end reads texts[5].
    std::vector<std::string> texts;
    std::vector<std::string> absent;
  } cases[] = {
      {Language::Japanese,
       {"ステージ選択", "はじまりのステージ", "100マス", "テストのみち", "30マス", "クリア",
        "ベスト 4.28秒", "戻る"},
       {"Test Road"}},
      {Language::English,
       {"STAGE SELECT", "The First Stage", "100 cells", "Test Road", "30 cells", "Cleared",
        "Best 4.28 s", "Back"},
       {"テストのみち"}},
  };
  for (const auto& c : cases) {
    kit::HeadlessKit kit;
    StageSelect menu;
    RunStageSelect(kit, {}, false, menu, kRows, Wording{c.language});
    const std::vector<std::string> shown = Shown(kit);
    for (const std::string& text : c.texts) EXPECT_TRUE(Has(shown, text)) << text;
    for (const std::string& text : c.absent) EXPECT_FALSE(Has(shown, text)) << text;
    // One "Cleared" and one best time: the first stage has neither.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), c.texts[5]), 1);
  }
}

TEST(StageSelect, TheLitRowIsYellowAndEnterChoosesItBackGoesBack) {
  MenuKeys down;
  down.down = true;
  kit::HeadlessKit kit;
  StageSelect menu;
  // A plain Wording{} means Japanese, as the texts looked for below show.
  EXPECT_FALSE(RunStageSelect(kit, down, false, menu, kRows, Wording{}).chosen);
  EXPECT_EQ(menu.cursor, 1);
  for (const kit::DrawCall& call : kit.Calls()) {
    if (call.text == "テストのみち" || call.text == "30マス") {
      EXPECT_EQ(call.color, colorYellow);
    }
    if (call.text == "はじまりのステージ") {
      EXPECT_EQ(call.color, colorWhite);
    }
  }
  MenuKeys choose;
  choose.choose = true;
  // The cursor is still on 1 from the pass before, so the choice reports row 1, counted from zero.
  const StageSelectOutcome chosen = RunStageSelect(kit, choose, false, menu, kRows, Wording{});
  ASSERT_TRUE(chosen.chosen);
  EXPECT_EQ(*chosen.chosen, 1u);
  MenuKeys back;
  back.back = true;
  EXPECT_TRUE(RunStageSelect(kit, back, false, menu, kRows, Wording{}).back);
  // No key is pressed here; the third argument alone makes the screen go back.
  EXPECT_TRUE(RunStageSelect(kit, {}, true, menu, kRows, Wording{}).back);
  menu.cursor = 2;  // Back, after the stages
  EXPECT_TRUE(RunStageSelect(kit, choose, false, menu, kRows, Wording{}).back);
}

TEST(StageSelect, ManyStagesScrollToTheLitOne) {
  std::vector<StageRow> rows;
  for (int i = 0; i < 30; ++i) {
    // The Japanese name is empty on purpose, for the fallback checked at the end.
    rows.push_back({"", "Stage " + std::to_string(i), 20 + i, false, {}, false});
  }
  MenuKeys up;
  up.up = true;
  kit::HeadlessKit kit;
  StageSelect menu;
  // Up from the first stage goes round to the entry after the last one, index 30 with stages 0 to
  // 29. The list then has to scroll, which drops "Stage 0" and brings the "^" for more above.
  RunStageSelect(kit, up, false, menu, rows, Wording{Language::English});
  EXPECT_EQ(menu.cursor, 30);  // Back
  const std::vector<std::string> shown = Shown(kit);
  EXPECT_TRUE(Has(shown, "Back"));
  EXPECT_TRUE(Has(shown, "Stage 29"));
  EXPECT_FALSE(Has(shown, "Stage 0"));
  EXPECT_TRUE(Has(shown, "^"));
  // A Japanese list shows the English name of a stage without a Japanese one.
  kit::HeadlessKit japanese;
  // The menu still stands on 30 from the pass before, so the end of the list is in view; the new
  // kit holds this pass alone.
  RunStageSelect(japanese, {}, false, menu, rows, Wording{});
  EXPECT_TRUE(Has(Shown(japanese), "Stage 29"));
}

TEST(StageSelect, TheLitStagesTallyIsALineOfItsOwnBelowTheEntries) {
  // An empty answer means the records are not read yet, which is a different case from no line at
  // all. The best time in the line is not part of the tally: it comes from the row's 257 passes.
  const StageTallies tallies = [](std::size_t row) -> std::optional<StageTally> {
    if (row == 0) return std::nullopt;  // still reading
    return StageTally{1234567, 89};
  };
  const struct {
    Language language;
    int cursor;
    std::optional<std::string> line;
  } cases[] = {
      {Language::English, 1, "Attempts 1234567   clears 89   best 4.28 s"},
      {Language::Japanese, 1, "挑戦 1234567回　クリア 89回　ベスト 4.28秒"},
      {Language::English, 0, "Reading the records..."},
      {Language::Japanese, 0, "記録を読んでいます…"},
      {Language::English, 2, std::nullopt},  // Back
  };
  for (const auto& c : cases) {
    kit::HeadlessKit plain, tallied;
    StageSelect menu;
    menu.cursor = c.cursor;
    // Copied before either pass runs, so both start from the same state and differ only in the
    // tallies.
    StageSelect same = menu;
    RunStageSelect(plain, {}, false, menu, kRows, Wording{c.language});
    RunStageSelect(tallied, {}, false, same, kRows, Wording{c.language}, tallies);
    std::vector<kit::DrawCall> rest;
    std::vector<kit::DrawCall> lines;
    for (const kit::DrawCall& call : tallied.Calls()) {
      (call.y == kStageTallyY ? lines : rest).push_back(call);
    }
    // Every entry where it is drawn without the line.
    ASSERT_EQ(rest.size(), plain.Calls().size()) << c.cursor;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      EXPECT_EQ(rest[i].text, plain.Calls()[i].text);
      EXPECT_EQ(rest[i].x, plain.Calls()[i].x);
      EXPECT_EQ(rest[i].y, plain.Calls()[i].y);
    }
    // The lambda would answer for index 2 as well, so an empty result here shows that Back gets no
    // line even when a tally could be had.
    if (!c.line) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1u) << *c.line;
    EXPECT_EQ(lines[0].text, *c.line);
    EXPECT_GE(lines[0].x, 0) << *c.line;
    EXPECT_LE(lines[0].x + TextWidth(lines[0].text), kScreenWidth) << *c.line;
  }
  // Below the lowest entry and the "more below" arrow, above the hint.
  EXPECT_GE(kStageTallyY, 96 + (kStageRowsShown - 1) * 28 + kLineHeight);
  // Entries start at 96 and stand 28 apart. The arrow's place is 24 below the last entry, 28 - 4,
  // so this bound is the tighter of the two.
  EXPECT_GE(kStageTallyY, 96 + kStageRowsShown * 28 - 4 + kLineHeight);
  EXPECT_LE(kStageTallyY + kLineHeight, 440);
}

// The figures are passes at 60 a second: 6 / 60 = 0.10 and 216000 / 60 = 3600.00. An hour stays in
// seconds, unlike the round's time on the stage, which splits off minutes.
TEST(StageSelect, TimesAreSecondsWithTwoDecimals) {
  EXPECT_EQ(StageTimeText(0), "0.00");
  EXPECT_EQ(StageTimeText(6), "0.10");
  EXPECT_EQ(StageTimeText(2498), "41.63");
  EXPECT_EQ(StageTimeText(60 * 60 * 60), "3600.00");
}

}  // namespace
}  // namespace sr

namespace sr {
namespace {

// Below the list, the lit stage says when its author has cleared it, in
// the game's language; "Open a stage..." lists the files offered, and Back
// there goes back to the stages.
TEST(StageSelect, SaysClearedByItsAuthorAndOpensAStageFromAList) {
  // A copy, as kRows is const and shared by the other tests.
  std::vector<StageRow> rows = kRows;
  rows[1].authorCleared = true;
  for (const auto& [language, said] : {std::pair{Language::English, "Cleared by its author"},
                                       std::pair{Language::Japanese, "作者がクリア済み"}}) {
    kit::HeadlessKit kit;
    StageSelect menu;
    RunStageSelect(kit, {}, false, menu, rows, Wording{language});
    EXPECT_FALSE(Has(Shown(kit), said)) << "the first stage is lit";
    kit.ClearBackBuffer();
    menu.cursor = 1;
    RunStageSelect(kit, {}, false, menu, rows, Wording{language});
    EXPECT_TRUE(Has(Shown(kit), said));
  }
  kit::HeadlessKit kit;
  StageSelect menu;
  // The editor's entries follow the stages, so with two stages index 2 is no longer Back but "New
  // stage".
  menu.editor = true;
  menu.cursor = 3;  // the stages, "New stage", then "Open a stage..."
  MenuKeys choose;
  choose.choose = true;
  EXPECT_TRUE(
      RunStageSelect(kit, choose, false, menu, rows, Wording{Language::English}).openShared);
  EXPECT_TRUE(Has(Shown(kit), "Open a stage..."));
  // The test fills in the list and opens it by hand, in place of whoever acts on openShared.
  menu.opening = true;
  // Full paths go in, while the list is expected to show only what follows the last slash.
  menu.files = {"/home/ann/Downloads/meadow.srstage", "/home/ann/Documents/cave.srstage"};
  kit.ClearBackBuffer();
  MenuKeys down;
  down.down = true;
  // Down leads to file 1 although the menu's cursor was left on 3, so the list begins at its first
  // file and not at the stage list's place.
  RunStageSelect(kit, down, false, menu, rows, Wording{Language::English});
  EXPECT_TRUE(Has(Shown(kit), "OPEN A STAGE"));
  EXPECT_TRUE(Has(Shown(kit), "meadow.srstage"));
  EXPECT_TRUE(Has(Shown(kit), "cave.srstage"));
  const StageSelectOutcome opened =
      RunStageSelect(kit, choose, false, menu, rows, Wording{Language::English});
  ASSERT_TRUE(opened.openedFile);
  EXPECT_EQ(*opened.openedFile, 1u);
  // With the list open, the same third argument closes the list.
  RunStageSelect(kit, {}, true, menu, rows, Wording{Language::English});
  EXPECT_FALSE(menu.opening);
}

}  // namespace
}  // namespace sr
