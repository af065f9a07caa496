// High platforms: one cell above the platforms, reached with the same arc.
// The stage below has a high platform over columns 10-14 (the player
// overlaps it at 288 < worldX < 480) and a platform over columns 16-22
// (480 < worldX < 736), one empty column between them, ground everywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/headless/headless_kit.h"
#include "shared/images.h"
#include "shared/scene.h"
#include "stage/play_pass.h"
#include "stage/route_search.h"
#include "stage/stage_draw.h"
#include "stage/stage_edit.h"
#include "stage/stage_file.h"
#include "stage/stage_identity.h"
#include "stage/stage_rules_from_tiles.h"
#include "stage/vertical_motion.h"

namespace sr {
namespace {

// Checks high platforms from the grid text through to a won round. A character grid becomes stage
// file text, is parsed, and gets its rule tables from its tiles; the tests share that path, except
// the one that feeds the parser broken lines. On such a stage one group steps the vertical motion
// alone, with worldX set by hand, and compares heights and phases at chosen passes. Others compare
// the derived spans, the written text, the reported problems and the draw calls. The last searches
// for a route and replays it through the whole play pass.
std::string StageTextWith(const std::vector<std::string>& grid, const std::string& tables) {
  std::string text = "scroll-runner-stage 1\nname-ja たかい\nname-en High\nauthor Test\n";
  text += "grid " + std::to_string(grid[0].size()) + "\n";
  for (const std::string& row : grid) text += row + "\n";
  return text + tables;
}

// The grid with its tables laid over the tiles.
Stage DerivedStage(const std::vector<std::string>& grid) {
  StageRead read = ParseStageText(StageTextWith(grid, "goal 1088\nscroll-end 640\n"), "t.stage");
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns a
  // Stage. A failed parse is recorded here and the test goes on with an empty stage.
  EXPECT_TRUE(read.stage) << read.error;
  Stage stage = read.stage ? *read.stage : Stage{};
  // Replaces whatever rules the parse produced, so the tests see what the tiles imply, not what
  // the two table lines said.
  stage.rules = RulesFromTiles(stage);
  return stage;
}

// A cell is 32 pixels, and worldX and playerY are the left and top edges of a 32-pixel player. Row
// 6 begins at y 192, so standing on it is playerY 160; row 7 gives 192 and the grass of row 12
// gives 352.
const std::vector<std::string> kSideBySide = {
    "........................................",  // 0
    "........................................",  // 1
    "........................................",  // 2
    "........................................",  // 3
    "........................................",  // 4
    "........................................",  // 5
    "..........44444.........................",  // 6
    "................3333333.................",  // 7
    "........................................",  // 8
    "........................................",  // 9
    "....................................77..",  // 10
    "....................................77..",  // 11
    "2222222222222222222222222222222222222222",  // 12
    "1111111111111111111111111111111111111111",  // 13
    "1111111111111111111111111111111111111111",  // 14
};

// Where the player is before pass 1: on the ground, at 160 on the high platform, or at 192 on the
// platform.
enum class Start { Ground, High, Low };

// The state expected after the vertical step of that pass. trackY may differ from playerY: a
// landing can put the player at 160 while the track stays at 161.7887. platformY is 192 in a jump
// from the ground and 160 once the player has stood on the high platform; reaching the ground
// brings back 192.
struct Check {
  int pass;
  float playerY;
  float trackY;  // NAN: not checked
  JumpPhase phase;
  float platformY;
};

// The checks must be in strictly rising pass order, starting at 1 or later: the runner moves to
// the next check only when its pass comes up, and it has no other way to stop. The moves must rise
// too, since a later entry overrides an earlier one.
struct Scenario {
  const char* name;
  Start start;
  // With 0 the next press jumps. With 120 the first press only re-lands, and a jump needs a second
  // one.
  int platformJumpTick;                      // standing starts only
  std::vector<int> presses;                  // passes with the space bar down
  std::vector<std::pair<int, float>> moves;  // from this pass on, worldX is
  std::vector<Check> checks;
};

void RunScenario(const Stage& stage, const Scenario& s) {
  RoundState r;
  // A standing start has to set the phase, both levels and the three heights together, so that
  // they agree. A ground start keeps the defaults of RoundState.
  if (s.start != Start::Ground) {
    const float standY = s.start == Start::High ? 160.0f : 192.0f;
    r.jumpPhase = JumpPhase::OnPlatform;
    r.onPlatformLevel = 1;
    r.abovePlatformLevel = 1;
    r.playerY = standY;
    r.trackY = standY;
    r.platformY = standY;
    r.platformJumpTick = s.platformJumpTick;
  }
  Input input;
  std::size_t check = 0;
  for (int pass = 1; check < s.checks.size(); ++pass) {
    // Applied before the step, so a position counts in the very pass it names. With {1, 250} and
    // {34, 300}, pass 33 still runs at 250 and pass 34 at 300.
    for (const auto& [from, x] : s.moves) {
      if (pass >= from) r.worldX = x;
    }
    bool space = false;
    for (int p : s.presses) space = space || p == pass;
    input.keyState[kit::Index(Key::Space)] = space;
    // Counts the passes the key has been down: 1 in the first, 0 once released. Presses {1, 3}
    // leave pass 2 up, so passes 1 and 3 both have a count of 1 and are two separate presses, not
    // one long one.
    std::int32_t& hold = input.keyHold[kit::Index(Key::Space)];
    hold = space ? hold + 1 : 0;
    VerticalStep(stage, r, input);
    const Check& c = s.checks[check];
    if (pass != c.pass) continue;
    ++check;
    const auto where = ::testing::Message() << s.name << ", pass " << pass;
    // Compared exactly, not within a tolerance, so a change in the order of the float arithmetic
    // can fail here even when the motion looks the same.
    EXPECT_EQ(r.playerY, c.playerY) << where;
    // NAN equals nothing, itself included, so an unchecked trackY has to be skipped rather than
    // compared.
    if (!std::isnan(c.trackY)) {
      EXPECT_EQ(r.trackY, c.trackY) << where;
    }
    EXPECT_EQ(r.jumpPhase, c.phase) << where;
    EXPECT_EQ(r.platformY, c.platformY) << where;
    // The level follows from the phase: 0 on the ground and in a jump from it, 1 otherwise,
    // falling included. The high platform also counts as level 1; platformY is what tells the two
    // heights apart.
    EXPECT_EQ(r.onPlatformLevel,
              c.phase == JumpPhase::OnGround || c.phase == JumpPhase::GroundJump ? 0 : 1)
        << where;
  }
}

constexpr float kAny = NAN;
constexpr JumpPhase kGround = JumpPhase::OnGround, kGroundJump = JumpPhase::GroundJump,
                    kStand = JumpPhase::OnPlatform, kPlatformJump = JumpPhase::PlatformJump,
                    kFalling = JumpPhase::Falling;

// Where each height test decides, pass by pass. Every height the arc gives
// near 160 is at least 0.49 pixels from it, so no landing hangs on a rounding.
TEST(HighPlatform, LandsStandsJumpsAndFallsAtThePassesTheArcGives) {
  // An unhindered arc peaks 40 passes after take-off and is mirrored there: for a ground jump in
  // pass 1, passes 33 and 47 both give 159.50896. Under the high platform playerY stops at 224,
  // the bottom of row 6, while trackY runs on up to 152 at pass 40; the player leaves the under
  // side at pass 63, the mirror of pass 17. From the high platform the arc is cut off at 0, the
  // top of the screen, between passes 26 and 58 of that scenario.
  const Stage stage = DerivedStage(kSideBySide);
  const Scenario scenarios[] = {
      {"a ground jump over it while above it lands coming down through 160",
       Start::Ground,
       0,
       {1},
       {{1, 250.0f}, {34, 300.0f}},
       {{33, 159.50896f, 159.50896f, kGroundJump, 192.0f},
        {47, 159.50896f, 159.50896f, kGroundJump, 192.0f},
        {48, 160.0f, 161.7887f, kStand, 160.0f},
        {60, 160.0f, 161.7887f, kStand, 160.0f}}},
      {"a ground jump that arrives below it is lifted onto it",
       Start::Ground,
       0,
       {1},
       {{1, 250.0f}, {21, 300.0f}},
       {{20, 210.578644f, 210.578644f, kGroundJump, 192.0f}, {21, 160.0f, kAny, kStand, 160.0f}}},
      {"a ground jump under it bumps its under side and comes back down",
       Start::Ground,
       0,
       {1},
       {{1, 300.0f}},
       {{17, 228.18121f, 228.18121f, kGroundJump, 192.0f},
        {18, 224.0f, 222.1104f, kGroundJump, 192.0f},
        {40, 224.0f, 152.0f, kGroundJump, 192.0f},
        {62, 224.0f, kAny, kGroundJump, 192.0f},
        {63, 228.18121f, kAny, kGroundJump, 192.0f},
        {81, 352.0f, 352.0f, kGround, 192.0f}}},
      {"walking off its left end falls to the ground",
       Start::High,
       0,
       {},
       {{1, 288.0f}},
       {{1, 163.0f, 163.0f, kFalling, 160.0f},
        {5, 205.0f, 205.0f, kFalling, 160.0f},
        {10, 325.0f, 325.0f, kFalling, 160.0f},
        {11, 352.0f, 352.0f, kGround, 192.0f}}},
      {"walking off its right end lands on the platform beside it",
       Start::High,
       0,
       {},
       {{1, 480.0f}, {2, 490.0f}},
       {{1, 163.0f, 163.0f, kFalling, 160.0f},
        {4, 190.0f, 190.0f, kFalling, 160.0f},
        {5, 192.0f, 192.0f, kStand, 192.0f},
        {6, 192.0f, 192.0f, kStand, 192.0f}}},
      {"the first press re-lands, the second jumps to the top and back",
       Start::High,
       120,
       {1, 3},
       {{1, 400.0f}},
       {{1, 160.0f, 160.0f, kStand, 160.0f},
        {3, 152.14804f, 152.14804f, kPlatformJump, 160.0f},
        {25, 2.936615f, 2.936615f, kPlatformJump, 160.0f},
        {26, 0.0f, 0.0f, kPlatformJump, 160.0f},
        {58, 0.0f, 0.0f, kPlatformJump, 160.0f},
        {59, 2.936615f, 2.936615f, kPlatformJump, 160.0f},
        {82, 160.0f, 160.0f, kPlatformJump, 160.0f},
        {83, 160.0f, 160.0f, kStand, 160.0f}}},
      {"a jump from the platform comes down on it at 160.7",
       Start::Low,
       0,
       {1},
       {{1, 500.0f}, {41, 400.0f}},
       {{75, 152.98193f, 152.98193f, kPlatformJump, 192.0f}, {76, 160.0f, 160.0f, kStand, 160.0f}}},
      {"a jump from the platform that is over it only once below 160 goes on down",
       Start::Low,
       0,
       {1},
       {{1, 500.0f}, {77, 470.0f}},
       {{76, 160.7131f, 160.7131f, kPlatformJump, 192.0f},
        {77, 168.492523f, 168.492523f, kPlatformJump, 192.0f},
        {81, 202.85196f, 202.85196f, kPlatformJump, 192.0f}}},
      {"the first press at the platform's end drops beside it, not up onto it",
       Start::Low,
       120,
       {1},
       {{1, 479.0f}},
       {{1, 352.0f, 352.0f, kGround, 192.0f}}},
      {"walking off at once after a ground jump's landing still lands beside it",
       Start::Ground,
       0,
       {1},
       {{1, 250.0f}, {34, 300.0f}, {49, 490.0f}},
       {{48, 160.0f, 161.7887f, kStand, 160.0f}, {49, 192.0f, 192.0f, kStand, 192.0f}}},
      {"a jump from it comes down on the platform beside it",
       Start::High,
       0,
       {1},
       {{1, 400.0f}, {41, 600.0f}},
       {{80, 160.0f, 160.0f, kPlatformJump, 160.0f},
        {84, 191.28689f, 191.28689f, kPlatformJump, 160.0f},
        {85, 192.0f, 192.0f, kStand, 192.0f}}},
      {"a jump from it over open ground drops three below the arc",
       Start::High,
       0,
       {1},
       {{1, 400.0f}, {41, 800.0f}},
       {{81, 170.85196f, 170.85196f, kPlatformJump, 160.0f},
        {111, 350.638275f, 350.638275f, kPlatformJump, 160.0f},
        {112, 352.0f, 352.0f, kGround, 192.0f}}},
  };
  // A walk-off falls 3, 6, 9... pixels a pass: from 160 it is at 163 after one pass, 205 after
  // five and 325 after ten. The eleventh would give 358 and is stopped at the ground's 352. Over
  // the platform the fifth pass's 205 is stopped at 192 instead.
  for (const Scenario& s : scenarios) RunScenario(stage, s);
}

TEST(HighPlatform, TheTilesGiveItsOwnSpansAndClearOnlyBesideBoth) {
  const Stage stage = DerivedStage(kSideBySide);
  const StageRules& rules = stage.rules;
  // Column 10 begins at 320, so the player's right edge passes it once worldX is above 320 - 32 =
  // 288; column 14 ends at 480. The ends are open because at exactly 288 or 480 the player only
  // touches the platform's side.
  const Span high = Open(288, 480);
  // The true is what the stage text writes as from-above.
  EXPECT_EQ(rules.highLandings, (std::vector<Landing>{{high, true}}));
  EXPECT_EQ(rules.highHeadRoom, std::vector<Span>{high});
  EXPECT_EQ(rules.highReLanding, std::vector<Span>{high});
  // The complement of the open span, so its ends are closed: at exactly 288 or 480 the player has
  // already walked off.
  EXPECT_EQ(rules.highWalkOff, (std::vector<Span>{AtMost(288), AtLeast(480)}));
  // The platform's own spans see no high platform...
  EXPECT_EQ(rules.reLanding, std::vector<Span>{Open(480, 736)});
  EXPECT_EQ(rules.walkOff, (std::vector<Span>{AtMost(480), AtLeast(736)}));
  // ...but a ground jump arms a landing only clear of both.
  EXPECT_EQ(rules.clear, (std::vector<Span>{AtMost(288), Closed(480, 480), AtLeast(736)}));
  EXPECT_EQ(TablesAgainstTiles(stage), std::vector<std::string>{});

  // Read back from its canonical text, it is the same stage.
  const StageRead again = ParseStageText(StageText(stage), "again.stage");
  // ASSERT, because the lines below dereference the stage.
  ASSERT_TRUE(again.stage) << again.error;
  EXPECT_EQ(again.stage->rules, rules);
  EXPECT_EQ(StageHash(*again.stage), StageHash(stage));
  EXPECT_NE(StageText(stage).find("high-land (288, 480) from-above\n"), std::string::npos);
}

TEST(HighPlatform, AStageWithoutOneWritesNoHighLine) {
  std::vector<std::string> grid = kSideBySide;
  grid[6] = std::string(40, '.');
  const Stage stage = DerivedStage(grid);
  EXPECT_TRUE(stage.rules.highLandings.empty());
  EXPECT_TRUE(stage.rules.highWalkOff.empty());
  // The search is case-sensitive, so the name High in the header does not match; a table line
  // beginning with high- would.
  EXPECT_EQ(StageText(stage).find("high-"), std::string::npos);
}

TEST(HighPlatform, TheCheckNamesHighCellsOutOfPlaceAndPlatformsThatMeet) {
  std::vector<std::string> grid = kSideBySide;
  // Two faults at once: a cell outside row 6, and below it a high platform moved one column right,
  // so that its last column, 15, touches the platform's first, 16.
  grid[3][30] = '4';
  grid[6] = "...........44444.........................";
  // The grid line takes its width from row 0, so this row is brought to the same 40 cells whatever
  // the literal's length.
  grid[6].resize(40);
  const Stage stage = DerivedStage(grid);
  EXPECT_EQ(TablesAgainstTiles(stage),
            (std::vector<std::string>{
                "high platform cells in row 3 are only drawn: high platforms stand in row 6",
                "the high platform at columns 11-15 meets the platform at columns 16-22: leave a "
                "column between them"}));
}

TEST(HighPlatform, TheEditorNamesAHoleWhereAWalkOffItsEndComesDown) {
  std::vector<std::string> grid = kSideBySide;
  // Digs out column 15, the gap between the two platforms, from the grass down to the last row.
  for (int row = 12; row < kStageRows; ++row) grid[static_cast<std::size_t>(row)][15] = '5';
  // The platform beside catches the fall...
  EXPECT_EQ(ProblemsOf(DerivedStage(grid)), std::vector<StageProblem>{});
  // ...and without it the player comes down in the hole.
  grid[7] = std::string(40, '.');
  EXPECT_EQ(ProblemsOf(DerivedStage(grid)),
            (std::vector<StageProblem>{{StageProblemKind::HoleUnderLanding, 15}}));
}

TEST(HighPlatform, HostileHighLinesGiveOneClearLineEach) {
  const std::string grid = [] {
    std::string text;
    for (const std::string& row : kSideBySide) text += row + "\n";
    return text;
  }();
  const std::string head =
      "scroll-runner-stage 1\nname-ja a\nname-en a\nauthor a\ngrid 40\n" + grid;
  const std::string tail = "goal 1088\nscroll-end 640\n";
  // Columns count from 1: high-land and its space take ten characters, so an error at the bracket
  // of its span is at 11. The stage's right limit in the second case is 40 columns of 32 pixels,
  // 1280.
  const struct {
    const char* name;
    std::string lines;
    std::string error;
  } cases[] = {
      {"a landing of no kind", "high-land (288, 480)\n",
       "h.stage:21:21: a landing is from-above or any-height"},
      {"a landing outside the stage", "high-land (288, 4800) from-above\n",
       "h.stage:21:11: the span (288, 4800) reaches outside the stage (-32..1280)"},
      {"a walk-off closed at inf", "high-walk-off [480, inf]\n",
       "h.stage:21:20: an end at inf is open: write inf)"},
      {"a head-room span backwards", "high-head-room (480, 288)\n",
       "h.stage:21:16: the span ends before it begins"},
      {"a re-land with more after it", "high-re-land (288, 480) 7\n",
       "h.stage:21:25: more after the high-re-land"},
      {"a misspelt table", "hihg-land (288, 480) from-above\n",
       "h.stage:21:1: \"hihg-land\" is no stage file line"},
  };
  for (const auto& c : cases) {
    const StageRead read = ParseStageText(head + c.lines + tail, "h.stage");
    EXPECT_FALSE(read.stage) << c.name;
    EXPECT_EQ(read.error, c.error) << c.name;
  }
  // A 4 is a cell now: in row 6 or anywhere else it reads.
  std::string anywhere = head + tail;
  // Changes the first 7 of row 10, well away from row 6. Reading accepts a misplaced 4; it is
  // TablesAgainstTiles that reports one.
  anywhere[anywhere.find("77")] = '4';
  EXPECT_TRUE(ParseStageText(anywhere, "h.stage").stage);
}

TEST(HighPlatform, IsDrawnWithThePlatformPicture) {
  const Stage stage = DerivedStage(kSideBySide);
  kit::HeadlessKit kit;
  kit.InitKit();
  // Seven different handles, so that drawing with the wrong picture cannot pass the handle check.
  const Images images{10, 11, 12, 13, 14, 15, 16};
  DrawStage(kit, stage, -5.0f, images);
  int high = 0;
  for (const kit::DrawCall& call : kit.Calls()) {
    // Row 6 of this grid holds nothing but the high platform, so whatever is drawn at y 192 must
    // be one of its cells.
    if (call.y != 6 * 32) continue;
    EXPECT_EQ(call.kind, kit::DrawCall::Kind::Image);
    EXPECT_EQ(call.handle, images.imgPlatform);
    // Expects the cells from left to right, moved by the scroll of -5: the first at 315, the fifth
    // at 443.
    EXPECT_EQ(call.x, 32 * (10 + high) - 5);
    ++high;
  }
  // Without the count, a stage drawn with no high platform would pass, as the loop would check
  // nothing.
  EXPECT_EQ(high, 5);
}

// A hole of 12 columns that no ground jump clears, with a high platform over
// it whose right end lies past the hole: the way over is up there.
const std::vector<std::string> kOverTheHole = {
    "........................................",  // 0
    "........................................",  // 1
    "........................................",  // 2
    "........................................",  // 3
    "........................................",  // 4
    "........................................",  // 5
    "..........444444444444444...............",  // 6
    "........................................",  // 7
    "........................................",  // 8
    "........................................",  // 9
    "....................................77..",  // 10
    "....................................77..",  // 11
    "2222222222225555555555552222222222222222",  // 12
    "1111111111115555555555551111111111111111",  // 13
    "1111111111115555555555551111111111111111",  // 14
};

TEST(HighPlatform, TheRouteFinderCrossesAHoleOnlyTheHighPlatformSpans) {
  // The hole is columns 12-23, x 384 to 768. The high platform covers columns 10-24, x 320 to 800,
  // so it begins before the hole and ends one column after it.
  const Stage stage = DerivedStage(kOverTheHole);
  const RouteFound found = FindRoute(stage, {.beamWidth = 400, .stayAbove = true});
  ASSERT_FALSE(found.route.empty()) << found.why;

  // Played from the round's first pass (no key), the route stands up there
  // on its way and wins.
  RoundState r;
  Input input;
  Scene scene = Scene::Playing;
  RunPlayPass(stage, r, input, scene);
  bool stoodHigh = false;
  RoundEnd end = RoundEnd::None;
  for (const RouteChoice& choice : found.route) {
    input.keyState[kit::Index(Key::Left)] = choice.move == RouteMove::Left;
    input.keyState[kit::Index(Key::Right)] = choice.move == RouteMove::Right;
    input.keyState[kit::Index(Key::Space)] = choice.space;
    std::int32_t& hold = input.keyHold[kit::Index(Key::Space)];
    hold = choice.space ? hold + 1 : 0;
    // Overwritten in each pass, so the check below sees the result of the route's last choice: the
    // route must end in the very pass that reaches the goal.
    end = RunPlayPass(stage, r, input, scene).end;
    // Remembered once seen, since the player is back on the ground by the end. The exact
    // comparison works because standing there sets playerY to 160 itself.
    stoodHigh = stoodHigh || (r.jumpPhase == JumpPhase::OnPlatform && r.playerY == 160.0f);
  }
  EXPECT_TRUE(stoodHigh);
  EXPECT_EQ(end, RoundEnd::Goal);

  // Without it the hole is too wide.
  std::vector<std::string> bare = kOverTheHole;
  bare[6] = std::string(40, '.');
  // The same options as the search above, so the missing row 6 is the only difference that can
  // explain the empty route.
  const RouteFound none = FindRoute(DerivedStage(bare), {.beamWidth = 400, .stayAbove = true});
  EXPECT_TRUE(none.route.empty());
}

}  // namespace
}  // namespace sr
