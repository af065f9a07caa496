/*
 * Draws a scrolling list of stages and turns one pass of menu keys into an outcome for the caller
 * to act on. Each call moves the cursor, scrolls to keep it in view, draws, and reads the choosing
 * keys last, so a choice applies to the entry just drawn as lit. While menu.opening is set, the
 * file list takes over with a cursor and scroll place of its own, which leaves the stage list's
 * untouched. Both lists share the line below them, where a note takes precedence over the tally.
 */
#include "screens/stage_select.h"

#include <algorithm>
#include <string>
#include <utility>

#include "screens/menu_list.h"
#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"

namespace sr {
namespace {

constexpr int kTitleY = 48, kFirstY = 96, kStep = 28, kHintY = 440, kNoteY = kStageTallyY;
constexpr int kNameX = 48, kLengthX = 300, kClearedX = 400, kBestX = 480;
constexpr int kNameRoom = kLengthX - kNameX - 12;
// The eleventh row starts at 96 + 10 * 28 = 376 and the lower arrow at 96 + 308 - 4 = 400, above
// the note at 418. More rows or a larger step would run into that line.
constexpr int kMoreAboveY = kFirstY - 22, kMoreBelowY = kFirstY + kStageRowsShown * kStep - 4;

void DrawStageRow(kit::Kit& kit, int y, const StageRow& row, Language lang, bool lit) {
  const kit::Color color = lit ? colorYellow : colorWhite;
  const std::string& name =
      lang == Language::English || row.nameJa.empty() ? row.nameEn : row.nameJa;
  DrawEntry(kit, kNameX, y, FittedText(name, kNameRoom), lit);
  const std::string length = Text(lang, TextId::StagesLength, {std::to_string(row.columns)});
  kit.DrawTextAt(kLengthX, y, color, length.c_str());
  if (row.cleared) {
    const std::string cleared(Text(lang, TextId::StagesCleared));
    kit.DrawTextAt(kClearedX, y, color, cleared.c_str());
  }
  if (row.bestPasses) {
    const std::string best = Text(lang, TextId::StagesBest, {StageTimeText(*row.bestPasses)});
    kit.DrawTextAt(kBestX, y, color, best.c_str());
  }
}

// The line below the list: the note, else what is known of the lit stage.
// The line under the list: what was just done (a stage installed ...), or
// the lit stage's tally and whether its author cleared it.
void DrawNote(kit::Kit& kit, const StageSelect& menu, std::span<const StageRow> rows, Language lang,
              std::string tally = {}) {
  std::string line = menu.note;
  const auto lit = static_cast<std::size_t>(menu.cursor);
  // menu.cursor still refers to the stages while files are listed, so the author's line is held
  // back there. It may also stand on Back or another entry past the stages, hence the bounds check
  // before rows is read.
  if (line.empty() && !menu.opening) {
    line = std::move(tally);
    if (lit < rows.size() && rows[lit].authorCleared) {
      if (!line.empty()) line += Text(lang, TextId::HintGap);
      line += Text(lang, TextId::AuthorCleared);
    }
  }
  if (!line.empty()) DrawCentred(kit, kNoteY, colorWhite, FittedText(line, kScreenWidth - 16));
}

// The file name alone, as the list shows it.
std::string ShownFileName(const std::string& path) {
  // Both separators count: "a/b\c.txt" shows as "c.txt", and a path with neither is shown whole.
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Going back only clears menu.opening and the note. The outcome's back stays false, since just
// this inner list is left, and the next call draws the stages again. With no files the count is
// still 1, for Back.
StageSelectOutcome RunFileList(kit::Kit& kit, const MenuKeys& keys, bool backKey, StageSelect& menu,
                               Language lang) {
  const int files = static_cast<int>(menu.files.size());
  const int count = files + 1;  // and Back
  menu.fileCursor = MovedCursor(menu.fileCursor, keys, count);
  menu.fileTop =
      std::clamp(menu.fileTop, std::max(0, menu.fileCursor - kStageRowsShown + 1), menu.fileCursor);
  DrawCentred(kit, kTitleY, colorWhite, Text(lang, TextId::StagesOpenTitle));
  const int last = std::min(count, menu.fileTop + kStageRowsShown);
  for (int row = menu.fileTop; row < last; ++row) {
    const int y = kFirstY + (row - menu.fileTop) * kStep;
    const bool lit = row == menu.fileCursor;
    const std::string label = row == files
                                  ? std::string(Text(lang, TextId::OptionBack))
                                  : ShownFileName(menu.files[static_cast<std::size_t>(row)]);
    DrawEntry(kit, kNameX, y, FittedText(label, kScreenWidth - kNameX - 16), lit);
  }
  if (menu.fileTop > 0) DrawCentred(kit, kMoreAboveY, colorWhite, "^");
  if (last < count) DrawCentred(kit, kMoreBelowY, colorWhite, "v");
  StageSelectOutcome outcome;
  if (backKey || keys.back || (keys.choose && menu.fileCursor == files)) {
    menu.opening = false;
    menu.note.clear();
  } else if (keys.choose) {
    outcome.openedFile = static_cast<std::size_t>(menu.fileCursor);
  }
  return outcome;
}

}  // namespace

std::string StageTallyText(const std::optional<StageTally>& tally,
                           const std::optional<std::uint64_t>& bestPasses, Language language) {
  if (!tally) return std::string(Text(language, TextId::StagesTallyReading));
  const std::string attempts = std::to_string(tally->attempts);
  const std::string clears = std::to_string(tally->clears);
  if (!bestPasses) return Text(language, TextId::StagesTally, {attempts, clears});
  return Text(language, TextId::StagesTallyBest, {attempts, clears, StageTimeText(*bestPasses)});
}

std::string StageTimeText(std::uint64_t passes) {
  // 60 passes make a second. Multiplying first keeps the fraction: 2498 passes give 249800 / 60 =
  // 4163, cut rather than rounded, so "41.63". 63 passes give 105, where the padding zero makes
  // "1.05" and not "1.5".
  const std::uint64_t hundredths = passes * 100 / 60;
  const std::uint64_t cents = hundredths % 100;
  return std::to_string(hundredths / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

StageSelectOutcome RunStageSelect(kit::Kit& kit, const MenuKeys& keys, bool backKey,
                                  StageSelect& menu, std::span<const StageRow> rows,
                                  const Wording& words, const StageTallies& tallies) {
  const Language lang = words.language;
  if (menu.opening) {
    StageSelectOutcome outcome = RunFileList(kit, keys, backKey, menu, lang);
    DrawNote(kit, menu, rows, lang);
    return outcome;
  }
  const int stages = static_cast<int>(rows.size());
  const int count = stages + (menu.editor ? 3 : 1);  // and New stage, Open a stage, Back
  menu.cursor = MovedCursor(menu.cursor, keys, count);
  // Top moves no further than it must. With the cursor on 14, top 0 rises to 4 (rows 4 to 14
  // shown); with the cursor on 3, top 4 drops to 3. Both bounds come from the cursor, so it has to
  // be moved first.
  menu.top = std::clamp(menu.top, std::max(0, menu.cursor - kStageRowsShown + 1), menu.cursor);

  DrawCentred(kit, kTitleY, colorWhite, Text(lang, TextId::StagesTitle));
  const int last = std::min(count, menu.top + kStageRowsShown);
  for (int row = menu.top; row < last; ++row) {
    const int y = kFirstY + (row - menu.top) * kStep;
    const bool lit = row == menu.cursor;
    // Back is tested first because without the editor it sits at index stages, where New stage is
    // otherwise. Five stages put Back at 5 without the editor, and New stage at 5, Open at 6 and
    // Back at 7 with it.
    if (row == count - 1) {
      DrawEntry(kit, kNameX, y, std::string(Text(lang, TextId::OptionBack)), lit);
    } else if (row == stages) {
      DrawEntry(kit, kNameX, y, std::string(Text(lang, TextId::StagesNew)), lit);
    } else if (row == stages + 1) {
      DrawEntry(kit, kNameX, y, std::string(Text(lang, TextId::StagesOpen)), lit);
    } else {
      DrawStageRow(kit, y, rows[static_cast<std::size_t>(row)], lang, lit);
    }
  }
  if (menu.top > 0) DrawCentred(kit, kMoreAboveY, colorWhite, "^");
  if (last < count) DrawCentred(kit, kMoreBelowY, colorWhite, "v");
  std::string tally;
  if (tallies && menu.cursor < stages) {
    const auto row = static_cast<std::size_t>(menu.cursor);
    tally = StageTallyText(tallies(row), rows[row].bestPasses, lang);
  }
  DrawNote(kit, menu, rows, lang, tally);
  if (words.names != nullptr) {
    const std::string back = BoundText(*words.names, Control::Back, lang);
    DrawCentred(kit, kHintY, colorWhite,
                FittedText(Text(lang, TextId::StagesHint, {back}), kScreenWidth));
  }

  StageSelectOutcome outcome;
  // Cleared after the drawing, so the note still shows in this pass, and before the return, so a
  // note the caller sets in answer to the outcome is kept for the next one.
  if (keys.up || keys.down || keys.choose) menu.note.clear();
  if (backKey || keys.back || (keys.choose && menu.cursor == count - 1)) {
    outcome.back = true;
  } else if (menu.editor && menu.cursor == stages && keys.choose) {
    outcome.newStage = true;
  } else if (menu.editor && menu.cursor == stages + 1 && keys.choose) {
    outcome.openShared = true;
  } else if (keys.choose) {
    // Back, New stage and Open are ruled out by now, so the cursor is a valid index into rows.
    outcome.chosen = static_cast<std::size_t>(menu.cursor);
  } else if (menu.editor && keys.right && menu.cursor < stages) {
    outcome.edit = static_cast<std::size_t>(menu.cursor);
  }
  return outcome;
}

}  // namespace sr
