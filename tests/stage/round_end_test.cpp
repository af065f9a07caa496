/*
 * Checks when a round ends, and why, by placing the player at exact positions on the shipped stage
 * and running one round-end step on each. A table of spike zones worked out from the stage picture
 * is compared with the zones in the stage's rules, first zone by zone and then through the whole
 * step. Further cases fix the order in which spikes, goal and fall-out win over each other. The
 * last test covers the reset that the step performs on the round state once a round is over.
 */
#include "stage/round_end.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "stage/shipped_stage.h"

namespace sr {
namespace {

// The two heights are set apart because the end rules read different ones. Spikes and the goal go
// by playerY, while falling out goes by trackY: {100, 500, 352} plays on, but {100, 352, 480.001}
// has fell as its cause.
struct Position {
  float worldX;
  float playerY;
  float trackY;
};

struct Ended {
  Scene scene;
  RoundEnd cause;
};

// Other fields keep the start values of a new RoundState, so the result depends on the position
// alone. The scene starts as Playing, so a step that ends nothing shows as Playing with cause
// None. The state is local because an ending step resets it.
Ended EndAfter(Position p) {
  RoundState r;
  r.worldX = p.worldX;
  r.playerY = p.playerY;
  r.trackY = p.trackY;
  Scene scene = Scene::Playing;
  const RoundEnd cause = RoundEndStep(ShippedStage(), r, scene);
  return {scene, cause};
}

// The spike zones as the stage picture gives them: the positions of the
// player's top-left corner where the 32 x 32 player overlaps a block of spike
// cells by more than an edge (columns c1-c2, rows r1-r2: x from 32 c1 - 32 to
// 32 c2 + 32, y from 32 r1 - 32, no higher than the ceiling 0, to 32 r2 + 32).
// Zone 2 starts at the spikes' own left edge instead.
struct Zone {
  // Counts from 1, so zone n is compared with rules.zones[n - 1]; the order of the rules' table
  // matters.
  int number;
  float minX, maxX, minY, maxY;
};

// Zone 1, for example, covers column 16, rows 4-6: x from 32 * 16 - 32 = 480 to 32 * 16 + 32 =
// 544, y from 32 * 4 - 32 = 96 to 32 * 6 + 32 = 224. Zone 12 starts at row 0, where -32 is raised
// to 0.
constexpr Zone kZones[] = {
    //  minX  maxX minY maxY     spike cells (column, rows)
    {1, 480, 544, 96, 224},      // 16, 4-6
    {2, 608, 640, 0, 160},       // 19, 0-4
    {3, 480, 544, 288, 384},     // 16, 10-11
    {4, 896, 992, 320, 384},     // 29-30, 11
    {5, 704, 832, 96, 160},      // 23-25, 4
    {6, 736, 800, 128, 224},     // 24, 5-6
    {7, 864, 960, 32, 96},       // 28-29, 2
    {8, 896, 960, 64, 160},      // 29, 3-4
    {9, 992, 1056, 64, 224},     // 32, 3-6
    {10, 672, 736, 288, 384},    // 22, 10-11
    {11, 1152, 1216, 320, 384},  // 37, 11
    {12, 1248, 1312, 0, 160},    // 40, 0-4
    {13, 1120, 1216, 96, 160},   // 36-37, 4
    {14, 1088, 1152, 96, 224},   // 35, 4-6
    {15, 1536, 1600, 224, 384},  // 49, 8-11
    {16, 2176, 2336, 288, 352},  // 69-72, 10
    {17, 2176, 2304, 320, 384},  // 69-71, 11
    {18, 2560, 2624, 288, 384},  // 81, 10-11
    {19, 2624, 2688, 288, 384},  // 83, 10-11
    {20, 1728, 1856, 0, 64},     // 55-57, 0-1
    {21, 1856, 1984, 160, 224},  // 59-61, 6
    {22, 1888, 1984, 96, 192},   // 60-61, 4-5
    {23, 2048, 2144, 96, 192},   // 65-66, 4-5
    {24, 2080, 2144, 160, 224},  // 66, 6
    {25, 2176, 2240, 128, 224},  // 69, 5-6
    {26, 2272, 2336, 0, 64},     // 72, 1
    {27, 2272, 2336, 32, 160},   // 72, 2-4
    {28, 2592, 2656, 160, 224},  // 82, 6
    {29, 2656, 2752, 0, 32},     // 84-85, 0
    {30, 2656, 2720, 0, 64},     // 84, 0-1
    {31, 2720, 2816, 160, 224},  // 86-87, 6
    {32, 2400, 2464, 128, 224},  // 76, 5-6
    {33, 2432, 2496, 96, 224},   // 77, 4-6
    {34, 2464, 2528, 128, 224},  // 78, 5-6
    {35, 2848, 2912, 160, 224},  // 90, 6
    {36, 2880, 2944, 96, 224},   // 91, 4-6
    {37, 2912, 2976, 128, 224},  // 92, 5-6
    {38, 2944, 3008, 160, 224},  // 93, 6
};

// Strict comparisons keep all four edges outside, as in the rules. Zones overlap, so a point on
// the edge of one can lie inside another: the middle of zone 8's top edge, (928, 64), is inside
// zone 7.
bool InSomeZone(float x, float y) {
  for (const Zone& z : kZones) {
    if (z.minX < x && x < z.maxX && z.minY < y && y < z.maxY) return true;
  }
  return false;
}

// Every zone is open on all four sides: at the middle of each edge, the edge
// itself is outside the zone and safe (unless a neighbouring zone covers it),
// and a pixel inside ends the round.
TEST(RoundEnd, EveryEdgeOfEverySpikeZone) {
  // An assert, since the loop indexes the rules' zones by number and must not run past their end.
  ASSERT_EQ(ShippedStage().rules.zones.size(), std::size(kZones));
  for (const Zone& z : kZones) {
    const HazardZone& zone = ShippedStage().rules.zones[static_cast<std::size_t>(z.number - 1)];
    // The bounds are multiples of 32, so the midpoints are whole numbers that a float holds
    // exactly.
    const float midX = (z.minX + z.maxX) / 2;
    const float midY = (z.minY + z.maxY) / 2;
    const struct {
      const char* where;
      float x, y;
      bool inside;
    } probes[] = {
        {"on the left edge", z.minX, midY, false},
        {"a pixel inside the left edge", z.minX + 1, midY, true},
        {"on the right edge", z.maxX, midY, false},
        {"a pixel inside the right edge", z.maxX - 1, midY, true},
        {"on the top edge", midX, z.minY, false},
        {"a pixel inside the top edge", midX, z.minY + 1, true},
        {"on the bottom edge", midX, z.maxY, false},
        {"a pixel inside the bottom edge", midX, z.maxY - 1, true},
    };
    for (const auto& p : probes) {
      const auto at = ::testing::Message() << "zone " << z.number << ", " << p.where << " at ("
                                           << p.x << ", " << p.y << ")";
      EXPECT_EQ(zone.Contains(p.x, p.y), p.inside) << at;
      // Contains above asks about this zone alone, but the step looks at the whole stage, so an
      // edge point still counts as a hit when a neighbour covers it.
      const bool hit = p.inside || InSomeZone(p.x, p.y);
      // No probe can end the round in another way: x stays at or below 3008, short of the goal
      // line at 3104, and y at or below 384, short of the fall-out limit of 480.
      const Ended ended = EndAfter({p.x, p.y, p.y});
      EXPECT_EQ(ended.scene, hit ? Scene::GameOver : Scene::Playing) << at;
      EXPECT_EQ(ended.cause, hit ? RoundEnd::Spikes : RoundEnd::None) << at;
    }
  }
}

TEST(RoundEnd, EdgesOfZonesFallOutAndGoal) {
  constexpr RoundEnd kNone = RoundEnd::None, kSpikes = RoundEnd::Spikes;
  constexpr RoundEnd kFell = RoundEnd::Fell, kGoal = RoundEnd::Goal;
  // Where two causes apply at once, spikes win over falling out, and so does the goal. The gap at
  // 2624 exists because zone 18 ends and zone 19 begins there, both open. At x 590 the player
  // already overlaps column 19, but zone 2 begins only at 608.
  const struct {
    const char* name;
    Position at;
    Scene expected;
    RoundEnd cause;
  } cases[] = {
      {"zone 1 left edge is outside", {480, 150, 150}, Scene::Playing, kNone},
      {"zone 1 one pixel in", {481, 150, 150}, Scene::GameOver, kSpikes},
      {"zone 1 right edge is outside", {544, 150, 150}, Scene::Playing, kNone},
      {"ground spike gap at 2624", {2624, 352, 352}, Scene::Playing, kNone},
      {"ground spike zone 18", {2623, 352, 352}, Scene::GameOver, kSpikes},
      {"ground spike zone 19", {2625, 352, 352}, Scene::GameOver, kSpikes},
      {"pressed to the ceiling under zone 12", {1280, 0, 0}, Scene::Playing, kNone},
      {"just below the ceiling under zone 12", {1280, 0.001f, 0.001f}, Scene::GameOver, kSpikes},
      {"ceiling under zone 20", {1800, 0, 0}, Scene::Playing, kNone},
      {"level with column 19 from the left", {590, 100, 100}, Scene::Playing, kNone},
      {"left edge inside column 19", {609, 100, 100}, Scene::GameOver, kSpikes},
      {"trackY exactly 480", {100, 352, 480}, Scene::Playing, kNone},
      {"trackY past 480", {100, 352, 480.001f}, Scene::GameOver, kFell},
      {"drawn past 480, trackY above it", {100, 500, 352}, Scene::Playing, kNone},
      {"spikes and fall-out together are spikes", {500, 352, 481}, Scene::GameOver, kSpikes},
      {"goal line itself", {3104, 352, 352}, Scene::Playing, kNone},
      {"past the goal line on the ground", {3105, 352, 352}, Scene::Cleared, kGoal},
      {"past the goal line in the air", {3105, 351.99f, 351.99f}, Scene::Playing, kNone},
      {"past the goal line below the ground", {3105, 352.01f, 352.01f}, Scene::Playing, kNone},
      {"goal and fall-out together count as won", {3105, 352, 481}, Scene::Cleared, kGoal},
      {"fallen out past the goal line", {3105, 490, 490}, Scene::GameOver, kFell},
  };
  for (const auto& c : cases) {
    const Ended ended = EndAfter(c.at);
    EXPECT_EQ(ended.scene, c.expected) << c.name;
    EXPECT_EQ(ended.cause, c.cause) << c.name;
    // A fresh state is needed because EndAfter keeps its own. RoundEndAt must name the same cause
    // from the state alone, without a scene to change.
    RoundState r;
    r.worldX = c.at.worldX;
    r.playerY = c.at.playerY;
    r.trackY = c.at.trackY;
    EXPECT_EQ(RoundEndAt(ShippedStage(), r), c.cause) << c.name;
  }
}

TEST(RoundEnd, ResetWritesStartValuesButKeepsJumpLift) {
  RoundState r;
  // One past the goal line; playerY is left at its start value, the ground height the goal asks
  // for, so this step wins the round and triggers the reset.
  r.worldX = 3105.0f;
  r.screenX = 608.0f;
  r.scrollX = -2560.0f;
  r.scrollSpeed = 0;
  r.platformJumpTick = 7;
  r.onPlatformLevel = 1;
  r.abovePlatformLevel = 1;
  r.fallSpeed = 12.0f;
  r.jumpLift = -42.5f;
  r.nextY = 9.0f;
  r.moveSpeed = 1.0f;
  Scene scene = Scene::Playing;
  RoundEndStep(ShippedStage(), r, scene);
  EXPECT_EQ(scene, Scene::Cleared);
  RoundState expected;
  expected.jumpLift = -42.5f;
  // Comparing the bytes covers the whole struct at once, including fields this test never set.
  // Only jumpLift differs from a new state.
  EXPECT_EQ(std::memcmp(&r, &expected, sizeof r), 0);
}

}  // namespace
}  // namespace sr
