/*
 * Turns stage text into a Stage and back, and reads such text from a file. ReadStageFile loads a
 * bounded number of bytes for ParseStageText, whose parser splits and checks the lines, fills the
 * header and grid, and holds table lines back until the whole text is read, because their limits
 * depend on the grid's width and on scroll-end. The first Failure ends the parse and comes back as
 * one located line with no stage. StageText writes the header and then StagePlayText's grid and
 * rules, in the form the parser reads.
 */
#include "stage/stage_file.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/readable_file.h"
#include "base/utf8.h"

namespace sr {
namespace {

constexpr std::string_view kMagic = "scroll-runner-stage";
// One string serves both ways: the reader takes a letter's position as the kind, the writer
// indexes it by kind, so '.' is 0 and '3' is 3.
constexpr std::string_view kCellLetters = ".1234567";  // index = TileKind
constexpr int kScreenWidth = 640;
constexpr int kRightmostScreenX = 608;  // 640 minus the player's width

// Where in the file, for the error line.
struct Place {
  std::size_t line = 0;    // 1-based
  std::size_t column = 0;  // 1-based, in bytes
};

// Carries no file name; Located puts that in front at the end.
struct Failure {
  Place place;
  std::string what;
};

// The cursor over one line's text after its keyword.
class LineCursor {
 public:
  // The offset at is 0-based and must not exceed the line's length, since TakeWord's substr throws
  // beyond it.
  LineCursor(std::string_view line, std::size_t lineNumber, std::size_t at)
      : line_(line), lineNumber_(lineNumber), at_(at) {}

  Place Here() const { return {lineNumber_, at_ + 1}; }
  void SkipSpaces() {
    while (at_ < line_.size() && (line_[at_] == ' ' || line_[at_] == '\t')) ++at_;
  }
  // A # ends the content here, so a table line may carry a trailing remark.
  bool AtEnd() {
    SkipSpaces();
    return at_ == line_.size() || line_[at_] == '#';
  }
  bool Take(char c) {
    SkipSpaces();
    if (at_ < line_.size() && line_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Matches a prefix and does not look for a word end, which lets "inf" stop right before a
  // bracket. Nothing but spaces is consumed on a miss.
  bool TakeWord(std::string_view word) {
    SkipSpaces();
    if (line_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  // A whole number of at most seven digits.
  std::optional<int> Number() {
    SkipSpaces();
    std::size_t end = at_;
    if (end < line_.size() && line_[end] == '-') ++end;
    const std::size_t digitsFrom = end;
    while (end < line_.size() && line_[end] >= '0' && line_[end] <= '9') ++end;
    // Seven digits fit an int, and every whole number up to 9999999 is exact in a float, where the
    // tables keep it. On a miss the cursor stays at the number's start, so the error points there.
    if (end == digitsFrom || end - digitsFrom > 7) return std::nullopt;
    int value = 0;
    std::from_chars(line_.data() + at_, line_.data() + end, value);
    at_ = end;
    return value;
  }

 private:
  std::string_view line_;
  std::size_t lineNumber_;
  std::size_t at_;
};

// Bounds what a message echoes from the file: 40 bytes, with control bytes shown as a question
// mark, so it stays on one line.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text.substr(0, 40)) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x20 || byte == 0x7f ? '?' : c;
  }
  return out + (text.size() > 40 ? "...\"" : "\"");
}

// Unbounded ends come first, since they are spelled as words; the cast then drops any fraction, as
// the format holds whole numbers only.
std::string NumberText(float value) {
  if (value == kNoEnd) return "inf";
  if (value == -kNoEnd) return "-inf";
  return std::to_string(static_cast<long>(value));
}

std::string SpanText(const Span& span) {
  return std::string(span.fromIncluded ? "[" : "(") + NumberText(span.from) + ", " +
         NumberText(span.to) + (span.toIncluded ? "]" : ")");
}

// One table line waiting for the checks that need the whole stage.
template <typename T>
struct Entry {
  T value;
  // Kept so that a check made after the last line can still point at this one.
  Place place;
};

struct Tables {
  std::vector<Entry<Span>> clear, headRoom, reLanding, gapDrop, walkOff, holes;
  std::vector<Entry<Span>> highHeadRoom, highReLanding, highWalkOff;
  std::vector<Entry<Landing>> landings, highLandings;
  std::vector<Entry<HazardZone>> zones;
  // Optional, since 0 is a value a scroll-end line may hold and a missing line must still be told
  // apart.
  std::optional<Entry<int>> goal, scrollEnd;
};

class StageParser {
 public:
  // Only views the text, and lines_ views it too, so it must outlive the parser. One parser serves
  // one Run: lines and tables add up.
  explicit StageParser(std::string_view text) : text_(text) {}

  std::optional<Failure> Run(Stage& stage);

 private:
  std::optional<Failure> SplitLines();
  std::optional<Failure> HeaderText(std::string_view value, Place at, std::string& field,
                                    std::string_view key);
  std::optional<Failure> Grid(LineCursor& cursor, std::size_t& next, Stage& stage);
  std::optional<Failure> SpanEntry(LineCursor& cursor, Span& span);
  std::optional<Failure> TableLine(std::string_view key, LineCursor& cursor, bool& known);
  std::optional<Failure> CheckTables(Stage& stage);

  std::string_view text_;
  std::vector<std::string_view> lines_;
  Tables tables_;
};

// Checks each line as it is cut, so the later steps can count on bounded lines of valid UTF-8
// without NUL. A line break at the very end of the text adds no empty line.
std::optional<Failure> StageParser::SplitLines() {
  std::size_t at = 0;
  // A byte-order mark of UTF-8 is no part of the text.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
  while (at < text_.size()) {
    std::size_t end = text_.find('\n', at);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(at, end - at);
    // Lets files with CRLF line ends through; the grid would otherwise count one cell too many per
    // row.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t number = lines_.size() + 1;
    if (line.size() > kMaxStageLineBytes) {
      return Failure{{number, kMaxStageLineBytes + 1},
                     "the line is longer than " + std::to_string(kMaxStageLineBytes) + " bytes"};
    }
    // NUL is valid UTF-8 on its own, so it needs a test apart from the sequence check below.
    if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
      return Failure{{number, nul + 1},
                     "a NUL byte: a stage file is UTF-8 text, not UTF-16 or binary"};
    }
    for (std::size_t i = 0; i < line.size();) {
      const std::size_t length = base::Utf8SequenceLength(line, i);
      if (length == 0) return Failure{{number, i + 1}, "the text is not UTF-8 here"};
      i += length;
    }
    lines_.push_back(line);
    at = end + 1;
  }
  return std::nullopt;
}

std::optional<Failure> StageParser::HeaderText(std::string_view value, Place at, std::string& field,
                                               std::string_view key) {
  // A non-empty field means the key was seen before. That holds because an empty value is refused
  // next.
  if (!field.empty()) return Failure{at, "a second " + std::string(key) + " line"};
  if (value.empty()) return Failure{at, std::string(key) + " is empty"};
  if (value.size() > kMaxStageTextBytes) {
    return Failure{
        at, std::string(key) + " is longer than " + std::to_string(kMaxStageTextBytes) + " bytes"};
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    if (byte < 0x20 || byte == 0x7f) {
      return Failure{{at.line, at.column + i}, "a control character in " + std::string(key)};
    }
  }
  field = std::string(value);
  return std::nullopt;
}

// Reads the column count from the grid line, then takes kStageRows rows from lines_, moving next
// past them so that Run goes on after the grid.
std::optional<Failure> StageParser::Grid(LineCursor& cursor, std::size_t& next, Stage& stage) {
  cursor.SkipSpaces();
  const Place at = cursor.Here();
  const std::optional<int> columns = cursor.Number();
  if (!columns || !cursor.AtEnd()) return Failure{at, "grid takes the number of columns"};
  if (*columns < kMinStageColumns || *columns > kMaxStageColumns) {
    return Failure{at, std::to_string(*columns) + " columns: a stage has " +
                           std::to_string(kMinStageColumns) + " to " +
                           std::to_string(kMaxStageColumns)};
  }
  // Also marks the grid as seen, for the second-grid check in Run and the no-grid check in
  // CheckTables.
  stage.columns = *columns;
  const auto width = static_cast<std::size_t>(*columns);
  stage.cells.assign(width * kStageRows, Empty);
  int row = 0;
  while (row < kStageRows) {
    if (next >= lines_.size()) {
      return Failure{{lines_.size(), 1},
                     "the grid ends after " + std::to_string(row) + " rows; it has " +
                         std::to_string(kStageRows)};
    }
    const std::size_t number = next + 1;
    const std::string_view line = lines_[next++];
    // A # line between rows is skipped without counting as a row. A blank line is not: it fails as
    // a row of 0 cells.
    if (!line.empty() && line[0] == '#') continue;
    // Letters are checked before the length, so a bad letter is named first. Past the width only
    // the length matters, and no cell is written there.
    for (std::size_t column = 0; column < line.size() && column < width; ++column) {
      const std::size_t kind = kCellLetters.find(line[column]);
      if (kind == std::string_view::npos) {
        return Failure{
            {number, column + 1},
            Quoted(line.substr(column, 1)) + " is no cell: a cell is one of . 1 2 3 4 5 6 7"};
      }
      stage.cells[static_cast<std::size_t>(row) * width + column] = static_cast<std::int32_t>(kind);
    }
    if (line.size() != width) {
      // Points at the first missing or surplus cell: with 40 columns, a row of 38 gives column 39
      // and a row of 42 gives 41.
      return Failure{{number, std::min(line.size(), width) + 1},
                     "row " + std::to_string(row) + " has " + std::to_string(line.size()) +
                         " cells; the grid has " + std::to_string(width)};
    }
    ++row;
  }
  stage.FindDrawnCells();
  return std::nullopt;
}

std::optional<Failure> StageParser::SpanEntry(LineCursor& cursor, Span& span) {
  cursor.SkipSpaces();
  const Place at = cursor.Here();
  const auto fail = [&] {
    return Failure{at, "a span is written (a, b), [a, b], (a, b] or [a, b), an end -inf or inf"};
  };
  if (cursor.Take('[')) {
    span.fromIncluded = true;
  } else if (cursor.Take('(')) {
    span.fromIncluded = false;
  } else {
    return fail();
  }
  // Only -inf may begin a span without bound and only inf may end one; "(inf, 5)" fails as a
  // misspelled span.
  if (cursor.TakeWord("-inf")) {
    if (span.fromIncluded) return Failure{at, "an end at -inf is open: write (-inf"};
    span.from = -kNoEnd;
  } else if (const std::optional<int> from = cursor.Number()) {
    span.from = static_cast<float>(*from);
  } else {
    return fail();
  }
  if (!cursor.Take(',')) return fail();
  const Place toAt = cursor.Here();
  bool infiniteTo = false;
  std::optional<int> to;
  if (cursor.TakeWord("inf")) {
    infiniteTo = true;
  } else if (!(to = cursor.Number())) {
    return fail();
  }
  if (cursor.Take(']')) {
    span.toIncluded = true;
  } else if (cursor.Take(')')) {
    span.toIncluded = false;
  } else {
    return fail();
  }
  // Judged only now, since the bracket after inf decides whether that end is closed.
  if (infiniteTo) {
    if (span.toIncluded) return Failure{toAt, "an end at inf is open: write inf)"};
    span.to = kNoEnd;
  } else {
    span.to = static_cast<float>(*to);
  }
  // Equal ends pass: [40, 40] is the single point 40.
  if (span.from > span.to) return Failure{at, "the span ends before it begins"};
  return std::nullopt;
}

// Reads one table line into tables_ and checks only its form. Whether it fits the stage waits for
// CheckTables, as the grid may stand further down. An unrecognised key is no failure here: known
// turns false and Run reports it.
std::optional<Failure> StageParser::TableLine(std::string_view key, LineCursor& cursor,
                                              bool& known) {
  known = true;
  cursor.SkipSpaces();
  const Place at = cursor.Here();
  // A key picks at most one list, and the order of a key's lines is kept in it.
  std::vector<Entry<Span>>* spans = key == "clear"            ? &tables_.clear
                                    : key == "head-room"      ? &tables_.headRoom
                                    : key == "re-land"        ? &tables_.reLanding
                                    : key == "gap-drop"       ? &tables_.gapDrop
                                    : key == "walk-off"       ? &tables_.walkOff
                                    : key == "high-head-room" ? &tables_.highHeadRoom
                                    : key == "high-re-land"   ? &tables_.highReLanding
                                    : key == "high-walk-off"  ? &tables_.highWalkOff
                                    : key == "hole"           ? &tables_.holes
                                                              : nullptr;
  std::vector<Entry<Landing>>* landings = key == "land"        ? &tables_.landings
                                          : key == "high-land" ? &tables_.highLandings
                                                               : nullptr;
  // Asked before each push, so a list never grows beyond kMaxStageTableEntries.
  const auto full = [&](std::size_t size) -> std::optional<Failure> {
    if (size < kMaxStageTableEntries) return std::nullopt;
    return Failure{at, "more than " + std::to_string(kMaxStageTableEntries) + " " +
                           std::string(key) + " lines"};
  };
  if (spans != nullptr) {
    if (auto failure = full(spans->size())) return failure;
    Span span{};
    if (auto failure = SpanEntry(cursor, span)) return failure;
    spans->push_back({span, at});
  } else if (landings != nullptr) {
    if (auto failure = full(landings->size())) return failure;
    Landing landing{};
    if (auto failure = SpanEntry(cursor, landing.span)) return failure;
    if (cursor.TakeWord("from-above")) {
      landing.fromAboveOnly = true;
    } else if (cursor.TakeWord("any-height")) {
      landing.fromAboveOnly = false;
    } else {
      return Failure{cursor.Here(), "a landing is from-above or any-height"};
    }
    landings->push_back({landing, at});
  } else if (key == "zone") {
    if (auto failure = full(tables_.zones.size())) return failure;
    std::array<int, 4> bounds{};
    for (int& bound : bounds) {
      const std::optional<int> value = cursor.Number();
      if (!value)
        return Failure{cursor.Here(), "a zone is four whole numbers: minX maxX minY maxY"};
      bound = *value;
    }
    tables_.zones.push_back({{static_cast<float>(bounds[0]), static_cast<float>(bounds[1]),
                              static_cast<float>(bounds[2]), static_cast<float>(bounds[3])},
                             at});
  } else if (key == "goal" || key == "scroll-end") {
    std::optional<Entry<int>>& field = key == "goal" ? tables_.goal : tables_.scrollEnd;
    if (field) return Failure{at, "a second " + std::string(key) + " line"};
    const std::optional<int> value = cursor.Number();
    if (!value) return Failure{at, std::string(key) + " takes a whole number of pixels"};
    field = Entry<int>{*value, at};
  } else {
    known = false;
    return std::nullopt;
  }
  // Shared by the branches above: each leaves the cursor after its last value, and only a remark
  // may follow.
  if (!cursor.AtEnd()) return Failure{cursor.Here(), "more after the " + std::string(key)};
  return std::nullopt;
}

// Goes from the grid to scroll-end to goal, because each limit needs the value before it, then
// copies the tables into stage.rules. A failure midway leaves the rules partly filled;
// ParseStageText then drops the stage.
std::optional<Failure> StageParser::CheckTables(Stage& stage) {
  const Place end{lines_.size(), 1};
  if (stage.columns == 0) return Failure{end, "no grid: a stage file draws its grid"};
  if (!tables_.goal) return Failure{end, "no goal line: a stage file says where its goal is"};
  if (!tables_.scrollEnd) return Failure{end, "no scroll-end line"};
  const int width = stage.Width();
  // The furthest the screen's left edge may go: a stage 1280 pixels wide gives 640. A stage
  // narrower than the screen makes this negative, and then no scroll-end passes.
  const int lastScroll = width - kScreenWidth;
  const int scrollEnd = tables_.scrollEnd->value;
  if (scrollEnd < 0 || scrollEnd > lastScroll) {
    return Failure{tables_.scrollEnd->place, "scroll-end " + std::to_string(scrollEnd) +
                                                 " lies outside 0.." + std::to_string(lastScroll) +
                                                 ": the screen stays on the stage"};
  }
  const int goal = tables_.goal->value;
  // With scroll-end 640 this is 1248, so a goal may lie from 40 to 1247.
  const int furthest = kRightmostScreenX + scrollEnd;  // where the player can walk to
  if (goal < 40 || goal >= furthest) {
    return Failure{tables_.goal->place, "goal " + std::to_string(goal) + " lies outside 40.." +
                                            std::to_string(furthest - 1) +
                                            ": the player starts at 40 and walks no "
                                            "further right than " +
                                            std::to_string(furthest)};
  }
  // Ends within a player's width left of the stage and its right edge.
  const auto spanInside = [&](const Entry<Span>& entry) -> std::optional<Failure> {
    const Span& s = entry.value;
    const auto inside = [&](float x) {
      // Unbounded ends are let through by name, since they would fail the range test.
      return x == kNoEnd || x == -kNoEnd || (x >= -kCellSize && x <= static_cast<float>(width));
    };
    if (inside(s.from) && inside(s.to)) return std::nullopt;
    return Failure{entry.place, "the span " + SpanText(s) + " reaches outside the stage (" +
                                    std::to_string(-kCellSize) + ".." + std::to_string(width) +
                                    ")"};
  };
  // Each parsed list stands beside the rule list it fills. A wrong pairing would still compile, as
  // the types are alike.
  const std::pair<std::vector<Entry<Span>>*, std::vector<Span>*> lists[] = {
      {&tables_.clear, &stage.rules.clear},
      {&tables_.headRoom, &stage.rules.headRoom},
      {&tables_.reLanding, &stage.rules.reLanding},
      {&tables_.gapDrop, &stage.rules.gapDrop},
      {&tables_.walkOff, &stage.rules.walkOff},
      {&tables_.holes, &stage.rules.holes},
      {&tables_.highHeadRoom, &stage.rules.highHeadRoom},
      {&tables_.highReLanding, &stage.rules.highReLanding},
      {&tables_.highWalkOff, &stage.rules.highWalkOff},
  };
  for (const auto& [entries, spans] : lists) {
    for (const Entry<Span>& entry : *entries) {
      if (auto failure = spanInside(entry)) return failure;
      spans->push_back(entry.value);
    }
  }
  const std::pair<std::vector<Entry<Landing>>*, std::vector<Landing>*> landingLists[] = {
      {&tables_.landings, &stage.rules.landings},
      {&tables_.highLandings, &stage.rules.highLandings},
  };
  for (const auto& [entries, landings] : landingLists) {
    for (const Entry<Landing>& entry : *entries) {
      // Wraps the landing's span with the landing's own place, so the same check and message
      // serve.
      if (auto failure = spanInside({entry.value.span, entry.place})) return failure;
      landings->push_back(entry.value);
    }
  }
  for (const Entry<HazardZone>& entry : tables_.zones) {
    const HazardZone& z = entry.value;
    const auto screenHeight = static_cast<float>(kStageRows * kCellSize);
    if (!(z.minX < z.maxX && z.minY < z.maxY)) {
      return Failure{entry.place, "the zone is empty: min below max on each side"};
    }
    if (z.minX < static_cast<float>(-kCellSize) || z.maxX > static_cast<float>(width) ||
        z.minY < 0.0f || z.maxY > screenHeight) {
      return Failure{entry.place, "the zone lies outside the grid (x " +
                                      std::to_string(-kCellSize) + ".." + std::to_string(width) +
                                      ", y 0.." + std::to_string(kStageRows * kCellSize) + ")"};
    }
    stage.rules.zones.push_back(z);
  }
  stage.rules.goalX = static_cast<float>(goal);
  stage.rules.scrollEnd = static_cast<float>(scrollEnd);
  return std::nullopt;
}

// Checks of the whole text come first, then the lines, then the version line, and only then the
// keys. Header and grid go straight into the stage, tables into tables_.
std::optional<Failure> StageParser::Run(Stage& stage) {
  if (text_.size() > kMaxStageFileBytes) {
    return Failure{{1, 1},
                   "the file is " + std::to_string(text_.size()) +
                       " bytes; a stage file holds at most " + std::to_string(kMaxStageFileBytes)};
  }
  // Tested ahead of SplitLines, which would only report bytes that are not UTF-8.
  if (text_.substr(0, 2) == "\xFF\xFE" || text_.substr(0, 2) == "\xFE\xFF") {
    return Failure{{1, 1}, "UTF-16 text: a stage file is UTF-8"};
  }
  if (auto failure = SplitLines()) return failure;
  if (lines_.empty()) return Failure{{1, 1}, "the file is empty"};
  {
    LineCursor cursor(lines_[0], 1, 0);
    if (!cursor.TakeWord(kMagic)) {
      return Failure{{1, 1},
                     "not a stage file: its first line is \"" + std::string(kMagic) + " " +
                         std::to_string(kStageFormatVersion) + "\""};
    }
    cursor.SkipSpaces();
    const Place at = cursor.Here();
    const std::optional<int> version = cursor.Number();
    if (!version || !cursor.AtEnd()) return Failure{at, "the format version is a number"};
    if (*version != kStageFormatVersion) {
      return Failure{at, "format version " + std::to_string(*version) +
                             " is newer than this game reads (" +
                             std::to_string(kStageFormatVersion) + ")"};
    }
  }
  StageHeader& header = stage.header;
  // Index of the next unread line, starting after the version line; Grid moves it as well.
  std::size_t next = 1;
  while (next < lines_.size()) {
    const std::size_t number = next + 1;
    const std::string_view line = lines_[next++];
    if (line.empty() || line[0] == '#') continue;
    // Only a space ends the key. Without one, npos makes the key the whole line and the value
    // empty.
    const std::size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view value =
        space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    // One for the space and one for counting from 1: the value after author starts at column 8.
    const Place valueAt{number, key.size() + 2};
    std::string* text = key == "name-ja"   ? &header.nameJa
                        : key == "name-en" ? &header.nameEn
                        : key == "author"  ? &header.author
                        : key == "notes"   ? &header.notes
                        : key == "tune"    ? &header.tune
                                           : nullptr;
    if (text != nullptr) {
      if (auto failure = HeaderText(value, valueAt, *text, key)) return failure;
      continue;
    }
    LineCursor cursor(line, number, key.size());
    if (key == "grid") {
      if (stage.columns != 0) return Failure{{number, 1}, "a second grid"};
      if (auto failure = Grid(cursor, next, stage)) return failure;
      continue;
    }
    bool known = false;
    if (auto failure = TableLine(key, cursor, known)) return failure;
    if (!known) return Failure{{number, 1}, Quoted(key) + " is no stage file line"};
  }
  const Place end{lines_.size(), 1};
  // HeaderText stores no empty value, so an empty field means the line is absent. Notes and tune
  // may be.
  if (header.nameJa.empty()) return Failure{end, "no name-ja line"};
  if (header.nameEn.empty()) return Failure{end, "no name-en line"};
  if (header.author.empty()) return Failure{end, "no author line"};
  return CheckTables(stage);
}

std::string Located(std::string_view fileName, const Failure& failure) {
  return std::string(fileName) + ":" + std::to_string(failure.place.line) + ":" +
         std::to_string(failure.place.column) + ": " + failure.what;
}

}  // namespace

// The parser fills a local stage, which is handed out only when all checks pass. The file name
// just heads the error line; nothing is opened here.
StageRead ParseStageText(std::string_view text, std::string_view fileName) {
  Stage stage;
  StageParser parser(text);
  if (std::optional<Failure> failure = parser.Run(stage)) {
    return {std::nullopt, Located(fileName, *failure)};
  }
  return {std::move(stage), ""};
}

// Looks at the path before opening it, so a path that is no regular file is refused by its kind.
// Errors that come before parsing have no line to name, except the size, given at 1:1 as Run does.
StageRead ReadStageFile(const std::string& path) {
  const base::PathEntry entry = base::LookAtPath(path);
  if (!entry.exists) return {std::nullopt, path + ": no such file"};
  if (!entry.regular) return {std::nullopt, path + ": " + entry.kind + ", not a stage file"};
  const base::ReadableFile file = base::OpenReadableFile(path);
  if (!file) return {std::nullopt, path + ": " + file.why()};
  if (file.size() > kMaxStageFileBytes) {
    return {std::nullopt, path + ":1:1: the file is " + std::to_string(file.size()) +
                              " bytes; a stage file holds at most " +
                              std::to_string(kMaxStageFileBytes)};
  }
  // One byte more than the bound tells a file that grew since it was opened.
  std::string text(kMaxStageFileBytes + 1, '\0');
  std::size_t have = 0;
  // A read may return fewer bytes than asked, so it goes on from have until the end or a full
  // buffer. A full buffer is over the bound and Run refuses it.
  while (have < text.size()) {
    std::size_t got = 0;
    std::string why;
    if (!base::ReadAt(file.fd(), have, text.data() + have, text.size() - have, got, why)) {
      return {std::nullopt, why.insert(0, path + ": ")};
    }
    if (got == 0) break;
    have += got;
  }
  // Drops the unread zero bytes, which SplitLines would take for NULs in the text.
  text.resize(have);
  return ParseStageText(text, path);
}

// Writes the grid and rules but no header, so stages that differ only in names or notes give the
// same text. The order of the keys is fixed, which keeps two such texts comparable.
std::string StagePlayText(const Stage& stage) {
  std::string out = "grid " + std::to_string(stage.columns) + "\n";
  for (int row = 0; row < kStageRows; ++row) {
    for (int column = 0; column < stage.columns; ++column) {
      const std::int32_t kind = stage.Cell(row, column);
      // A kind without a letter becomes '.', so the row keeps the width the reader insists on.
      out += kind >= 0 && static_cast<std::size_t>(kind) < kCellLetters.size()
                 ? kCellLetters[static_cast<std::size_t>(kind)]
                 : '.';
    }
    out += '\n';
  }
  const StageRules& rules = stage.rules;
  const auto landingLines = [&](const char* key, const std::vector<Landing>& landings) {
    for (const Landing& landing : landings) {
      out += std::string(key) + " " + SpanText(landing.span) +
             (landing.fromAboveOnly ? " from-above\n" : " any-height\n");
    }
  };
  const auto spanLines = [&](const char* key, const std::vector<Span>& spans) {
    for (const Span& span : spans) out += std::string(key) + " " + SpanText(span) + "\n";
  };
  spanLines("clear", rules.clear);
  landingLines("land", rules.landings);
  spanLines("head-room", rules.headRoom);
  spanLines("re-land", rules.reLanding);
  spanLines("gap-drop", rules.gapDrop);
  spanLines("walk-off", rules.walkOff);
  // Empty on a stage without high platforms, so its text has no such line.
  landingLines("high-land", rules.highLandings);
  spanLines("high-head-room", rules.highHeadRoom);
  spanLines("high-re-land", rules.highReLanding);
  spanLines("high-walk-off", rules.highWalkOff);
  spanLines("hole", rules.holes);
  for (const HazardZone& z : rules.zones) {
    out += "zone " + NumberText(z.minX) + " " + NumberText(z.maxX) + " " + NumberText(z.minY) +
           " " + NumberText(z.maxY) + "\n";
  }
  out += "goal " + NumberText(rules.goalX) + "\n";
  out += "scroll-end " + NumberText(rules.scrollEnd) + "\n";
  return out;
}

// For the text to read back, names and author must be non-empty and free of control characters, as
// they are written as they stand.
std::string StageText(const Stage& stage) {
  const StageHeader& h = stage.header;
  std::string out = std::string(kMagic) + " " + std::to_string(kStageFormatVersion) + "\n";
  out += "name-ja " + h.nameJa + "\n";
  out += "name-en " + h.nameEn + "\n";
  out += "author " + h.author + "\n";
  // Left out when empty, because the reader refuses a key without a value.
  if (!h.notes.empty()) out += "notes " + h.notes + "\n";
  if (!h.tune.empty()) out += "tune " + h.tune + "\n";
  return out + StagePlayText(stage);
}

}  // namespace sr
