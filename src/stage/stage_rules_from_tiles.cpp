/*
 * Turns rows of cells into spans of worldX, and compares a stage's own tables with the result.
 * RulesFromTiles collects runs of equal cells, widens them by the player's width into open
 * overlaps, and takes the closed gaps around those for the rules that apply off the platforms.
 * TablesAgainstTiles lays the same tables afresh, compares both sets at whole pixels and words
 * each difference as a warning. Zones are instead checked against the spike cells themselves, so
 * they may be cut up differently from those the tiles would give.
 */
#include "stage/stage_rules_from_tiles.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sr {
namespace {

constexpr int kPlatformRow = 7;
constexpr int kHighPlatformRow = 6;
constexpr int kGrassRow = 12;
constexpr int kHero = 32;  // the player's width and height
constexpr int kScreenWidth = 640;

// Inclusive at both ends, so a single cell has from == to. Disagreements uses it for stretches of
// pixels instead of columns.
struct Run {
  int from;  // first column
  int to;    // last column
};

// Runs come out left to right and as long as possible: cells in columns 3, 4 and 6 give 3-4 and
// 6-6.
std::vector<Run> RunsIn(const Stage& stage, int row, std::int32_t kind) {
  std::vector<Run> runs;
  for (int column = 0; column < stage.columns; ++column) {
    if (stage.Cell(row, column) != kind) continue;
    if (!runs.empty() && runs.back().to == column - 1) {
      runs.back().to = column;
    } else {
      runs.push_back({column, column});
    }
  }
  return runs;
}

float X(int pixels) { return static_cast<float>(pixels); }

// Where the player overlaps each run of `kind` cells in `row`.
std::vector<Span> Overlaps(const Stage& stage, int row, std::int32_t kind) {
  std::vector<Span> over;
  for (const Run& run : RunsIn(stage, row, kind)) {
    // Columns 10-12 give (288, 416): at 288 the player's right edge only meets the run's left
    // edge, at 416 his left edge meets its right one, and the open ends leave both out.
    over.push_back(Open(X(run.from * kCellSize - kHero), X((run.to + 1) * kCellSize)));
  }
  return over;
}

// The closed spans between and beyond open spans, which may overlap one
// another; two that only meet leave their meeting point between them.
std::vector<Span> Around(std::vector<Span> over) {
  // The sweep below needs the starts in order; the list is taken by value, so sorting it leaves
  // the caller's alone.
  std::sort(over.begin(), over.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
  std::vector<Span> around;
  float after = -kNoEnd;  // where the overlaps so far end
  bool afterIncluded = false;
  for (const Span& span : over) {
    // Strictly less, so (288, 416) and then (416, 480) leave [416, 416] between them. The max is
    // for a span that ends inside an earlier, longer one.
    if (span.from < after) {
      after = std::max(after, span.to);
      continue;
    }
    around.push_back({after, span.from, afterIncluded, true});
    after = span.to;
    afterIncluded = true;
  }
  // With no overlaps at all this is the only span and has no end on either side: a stage without
  // platforms is clear everywhere.
  around.push_back({after, kNoEnd, afterIncluded, false});
  return around;
}

// Positions where the player overlaps the platforms and the high platforms,
// and the closed spans around them.
void PlatformRules(const Stage& stage, StageRules& rules) {
  const std::vector<Span> low = Overlaps(stage, kPlatformRow, Platform);
  const std::vector<Span> high = Overlaps(stage, kHighPlatformRow, HighPlatform);
  for (const Span& over : low) rules.landings.push_back({over, true});
  rules.headRoom = low;
  rules.reLanding = low;
  std::vector<Span> either = low;
  either.insert(either.end(), high.begin(), high.end());
  rules.clear = Around(either);
  rules.gapDrop = Around(low);
  rules.walkOff = rules.gapDrop;
  // Around an empty list lies the whole line, so going on would give a stage without high
  // platforms a high walk-off span over everything.
  if (high.empty()) return;
  for (const Span& over : high) rules.highLandings.push_back({over, true});
  rules.highHeadRoom = high;
  rules.highReLanding = high;
  rules.highWalkOff = Around(high);
}

// Goes down the rows, keeping in open the blocks that reached the row above. A run over exactly
// the same columns lengthens its block, any other starts a new one: 5-6 in rows 10 and 11 is one
// block, but 5-6 above 5-7 is two, whose zones overlap.
void SpikeZones(const Stage& stage, StageRules& rules) {
  struct Block {
    Run run;
    int top;
    int bottom;
  };
  std::vector<Block> open;  // blocks that may go on into the next row
  std::vector<Block> done;
  for (int row = 0; row < kStageRows; ++row) {
    std::vector<Block> next;
    for (const Run& run : RunsIn(stage, row, Spike)) {
      const auto same = std::find_if(open.begin(), open.end(), [&](const Block& b) {
        return b.run.from == run.from && b.run.to == run.to;
      });
      if (same != open.end()) {
        // Copied first, because the erase makes the iterator invalid.
        Block block = *same;
        block.bottom = row;
        open.erase(same);
        next.push_back(block);
      } else {
        next.push_back({run, row, row});
      }
    }
    // What is still in open found no equal run in this row, so it is finished.
    done.insert(done.end(), open.begin(), open.end());
    open = std::move(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  // Blocks finish in the order their last rows pass, so they are put in order by left column, then
  // top. No two share both, which leaves one possible order.
  std::sort(done.begin(), done.end(), [](const Block& a, const Block& b) {
    return std::pair(a.run.from, a.top) < std::pair(b.run.from, b.top);
  });
  for (const Block& b : done) {
    // Spikes in columns 5-6 of rows 12-13 give x 128 to 224 and y 352 to 448.
    rules.zones.push_back({X(b.run.from * kCellSize - kHero), X((b.run.to + 1) * kCellSize),
                           b.top == 0 ? 0.0f : X(b.top * kCellSize - kHero),
                           X((b.bottom + 1) * kCellSize)});
  }
}

// The first goal column, or -1.
int GoalColumn(const Stage& stage) {
  // Columns on the outside, so the leftmost goal cell counts, whatever its row.
  for (int column = 0; column < stage.columns; ++column) {
    for (int row = 0; row < kStageRows; ++row) {
      if (stage.Cell(row, column) == Goal) return column;
    }
  }
  return -1;
}

// The whole-pixel stretches of 0..width where two span tables disagree.
std::vector<Run> Disagreements(const std::vector<Span>& ours, const std::vector<Span>& tiles,
                               int width) {
  // A span table can change its answer only at an end, so it is enough to test each end, the
  // pixels beside it and one pixel of every stretch between. For (288, 416) against (288, 420) the
  // tests from 416 to 419 differ and join into the one stretch 416..419.
  std::vector<int> points{0, width};
  for (const std::vector<Span>* list : {&ours, &tiles}) {
    for (const Span& s : *list) {
      for (float end : {s.from, s.to}) {
        // An infinite end has no int value, and it marks no change within the stage.
        if (std::isinf(end)) continue;
        const int e = static_cast<int>(end);
        for (int p : {e - 1, e, e + 1}) points.push_back(std::clamp(p, 0, width));
      }
    }
  }
  std::sort(points.begin(), points.end());
  // Shared ends and clamped points repeat; a point left in twice would be listed as two stretches.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  std::vector<Run> differ;
  const auto note = [&](int from, int to) {
    const float x = X(from);
    if (InAny(ours, x) == InAny(tiles, x)) return;
    if (!differ.empty() && differ.back().to == from - 1) {
      differ.back().to = to;
    } else {
      differ.push_back({from, to});
    }
  };
  for (std::size_t i = 0; i < points.size(); ++i) {
    note(points[i], points[i]);
    // Between two points no end lies, so one x speaks for them all.
    if (i + 1 < points.size() && points[i + 1] > points[i] + 1) {
      note(points[i] + 1, points[i + 1] - 1);
    }
  }
  return differ;
}

// Stretches 416 to 419 and 500 to 500 read "416..419, 500".
std::string Stretches(const std::vector<Run>& runs) {
  std::string out;
  for (const Run& run : runs) {
    if (!out.empty()) out += ", ";
    out += std::to_string(run.from);
    if (run.to != run.from) out += ".." + std::to_string(run.to);
  }
  return out;
}

// Leaves fromAboveOnly behind, so only positions are compared; TablesAgainstTiles warns about the
// flag separately.
std::vector<Span> SpansOf(const std::vector<Landing>& landings) {
  std::vector<Span> spans;
  spans.reserve(landings.size());
  for (const Landing& landing : landings) spans.push_back(landing.span);
  return spans;
}

// Whether the zone covers every position where the player overlaps the cell
// by more than an edge.
bool Covers(const HazardZone& z, int row, int column) {
  const float top = row == 0 ? 0.0f : X(row * kCellSize - kHero);
  // These are the bounds SpikeZones gives a block of this one cell, so a zone laid from the tiles
  // covers each of its own cells.
  return z.minX <= X(column * kCellSize - kHero) && z.maxX >= X((column + 1) * kCellSize) &&
         z.minY <= top && z.maxY >= X((row + 1) * kCellSize);
}

// Whether the zone holds a position where the player overlaps the cell.
bool Touches(const HazardZone& z, int row, int column) {
  // Any shared area is enough here; the strict comparisons leave out a zone that only meets the
  // overlap at an edge.
  return z.minX < X((column + 1) * kCellSize) && z.maxX > X(column * kCellSize - kHero) &&
         z.minY < X((row + 1) * kCellSize) && z.maxY > X(row * kCellSize - kHero);
}

// Checks both ways: each spike cell must lie within a single zone, and each zone must touch a
// spike cell. Two zones that cover a cell only between them do not count as covering it.
void ZoneWarnings(const Stage& stage, std::vector<std::string>& warnings) {
  const std::vector<HazardZone>& zones = stage.rules.zones;
  // The zones that may cover a column's cells, by column.
  std::vector<std::vector<std::size_t>> byColumn(static_cast<std::size_t>(stage.columns));
  // A wide first choice that Covers or Touches then narrows: a zone from 128 to 224 is filed under
  // columns 4 to 7. The limits keep the index inside byColumn, and a zone wholly outside the stage
  // gets from > to, so its loops do nothing.
  const auto columnsOf = [&](const HazardZone& z) {
    const int from = std::max(0, static_cast<int>(std::floor(z.minX / X(kCellSize))));
    const int to = std::min(stage.columns - 1, static_cast<int>(std::ceil(z.maxX / X(kCellSize))));
    return std::pair(from, to);
  };
  for (std::size_t i = 0; i < zones.size(); ++i) {
    const auto [from, to] = columnsOf(zones[i]);
    for (int c = from; c <= to; ++c) byColumn[static_cast<std::size_t>(c)].push_back(i);
  }
  for (int column = 0; column < stage.columns; ++column) {
    int firstRow = -1;
    // Ends the pending stretch of uncovered rows, if there is one, so that spikes in rows 10, 11
    // and 12 make one warning.
    const auto flush = [&](int lastRow) {
      if (firstRow < 0) return;
      warnings.push_back("spikes in column " + std::to_string(column) + ", row" +
                         (lastRow == firstRow
                              ? " " + std::to_string(firstRow)
                              : "s " + std::to_string(firstRow) + "-" + std::to_string(lastRow)) +
                         ", have no zone of their own");
      firstRow = -1;
    };
    for (int row = 0; row < kStageRows; ++row) {
      // A cell without spikes counts as covered, and so ends a stretch.
      bool covered = stage.Cell(row, column) != Spike;
      for (std::size_t i : byColumn[static_cast<std::size_t>(column)]) {
        covered = covered || Covers(zones[i], row, column);
      }
      if (!covered && firstRow < 0) firstRow = row;
      if (covered) flush(row - 1);
    }
    // A stretch that reaches the bottom row has no covered cell below to end it.
    flush(kStageRows - 1);
  }
  for (std::size_t i = 0; i < zones.size(); ++i) {
    const auto [from, to] = columnsOf(zones[i]);
    bool overSpikes = false;
    for (int c = from; c <= to && !overSpikes; ++c) {
      for (int row = 0; row < kStageRows && !overSpikes; ++row) {
        overSpikes = stage.Cell(row, c) == Spike && Touches(zones[i], row, c);
      }
    }
    if (!overSpikes) warnings.push_back("zone " + std::to_string(i + 1) + " lies over no spikes");
  }
}

}  // namespace

StageRules RulesFromTiles(const Stage& stage) {
  StageRules rules;
  PlatformRules(stage, rules);
  for (const Run& run : RunsIn(stage, kGrassRow, Hole)) {
    // Narrowed, not widened: columns 20-22 give (640, 704). A hole one cell wide gives an open
    // span with equal ends, which holds no position.
    rules.holes.push_back(Open(X(run.from * kCellSize), X((run.to + 1) * kCellSize - kHero)));
  }
  SpikeZones(stage, rules);
  const int goal = GoalColumn(stage);
  // A first goal cell in column 100 puts the line at 3168.
  rules.goalX = X((goal < 0 ? stage.columns - 1 : goal) * kCellSize - kHero);
  rules.scrollEnd = X(stage.Width() - kScreenWidth);
  return rules;
}

std::vector<std::string> TablesAgainstTiles(const Stage& stage) {
  const StageRules tiles = RulesFromTiles(stage);
  const StageRules& ours = stage.rules;
  std::vector<std::string> warnings;
  const int width = stage.Width();
  // The landing tables are missing here because they hold Landings, not Spans; landingWarnings
  // below converts them first.
  const std::pair<const char*, std::pair<const std::vector<Span>*, const std::vector<Span>*>>
      tables[] = {
          {"clear", {&ours.clear, &tiles.clear}},
          {"head-room", {&ours.headRoom, &tiles.headRoom}},
          {"re-land", {&ours.reLanding, &tiles.reLanding}},
          {"gap-drop", {&ours.gapDrop, &tiles.gapDrop}},
          {"walk-off", {&ours.walkOff, &tiles.walkOff}},
          {"high-head-room", {&ours.highHeadRoom, &tiles.highHeadRoom}},
          {"high-re-land", {&ours.highReLanding, &tiles.highReLanding}},
          {"high-walk-off", {&ours.highWalkOff, &tiles.highWalkOff}},
          {"hole", {&ours.holes, &tiles.holes}},
      };
  for (const auto& [name, lists] : tables) {
    const std::vector<Run> differ = Disagreements(*lists.first, *lists.second, width);
    if (!differ.empty()) {
      warnings.push_back(std::string(name) + " spans differ from the tiles' at x " +
                         Stretches(differ));
    }
  }
  const auto landingWarnings = [&](const char* key, const std::vector<Landing>& ourLandings,
                                   const std::vector<Landing>& tileLandings) {
    const std::vector<Run> differ =
        Disagreements(SpansOf(ourLandings), SpansOf(tileLandings), width);
    if (!differ.empty()) {
      warnings.push_back(std::string(key) + " spans differ from the tiles' at x " +
                         Stretches(differ));
    }
    // One side has to be a std::string, or == would compare addresses instead of text.
    const std::string name = key == std::string("land") ? "landing " : "high landing ";
    // Only the stage's own landings are looked at, since PlatformRules makes every one of its own
    // from above.
    for (std::size_t i = 0; i < ourLandings.size(); ++i) {
      if (!ourLandings[i].fromAboveOnly) {
        warnings.push_back(name + std::to_string(i + 1) +
                           " lands at any height; over tiles a landing is from above");
      }
    }
  };
  landingWarnings("land", ours.landings, tiles.landings);
  landingWarnings("high-land", ours.highLandings, tiles.highLandings);
  ZoneWarnings(stage, warnings);
  if (GoalColumn(stage) < 0) warnings.push_back("the tiles hold no goal cell");
  if (ours.goalX != tiles.goalX) {
    warnings.push_back("goal " + std::to_string(static_cast<int>(ours.goalX)) +
                       " differs from the goal cells' " +
                       std::to_string(static_cast<int>(tiles.goalX)));
  }
  for (int row = 0; row < kStageRows; ++row) {
    if (row != kPlatformRow && !RunsIn(stage, row, Platform).empty()) {
      warnings.push_back("platform cells in row " + std::to_string(row) +
                         " are only drawn: platforms stand in row 7");
    }
    if (row != kHighPlatformRow && !RunsIn(stage, row, HighPlatform).empty()) {
      warnings.push_back("high platform cells in row " + std::to_string(row) +
                         " are only drawn: high platforms stand in row 6");
    }
  }
  // Standing on one, the player would walk through the other's cells.
  for (const Run& high : RunsIn(stage, kHighPlatformRow, HighPlatform)) {
    for (const Run& low : RunsIn(stage, kPlatformRow, Platform)) {
      // The + 1 makes neighbours count as meeting: high 10-12 and low 13-15 are named, while low
      // 14-15 leaves column 13 free, and the two overlaps then only meet at 416.
      if (low.from <= high.to + 1 && high.from <= low.to + 1) {
        warnings.push_back("the high platform at columns " + std::to_string(high.from) + "-" +
                           std::to_string(high.to) + " meets the platform at columns " +
                           std::to_string(low.from) + "-" + std::to_string(low.to) +
                           ": leave a column between them");
      }
    }
  }
  return warnings;
}

}  // namespace sr
