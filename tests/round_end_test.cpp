/*
 * Checks the step that ends a round by putting a position into a default RoundState and calling
 * RoundEndStep once. The table pins which side of each boundary counts, for the zones, the
 * ceiling, the fall-out depth and the goal line. The second test looks at what a won round leaves
 * behind: a state equal to a default one except for jumpLift.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "stage/round_end.h"

namespace sr {
namespace {

struct Position {
  float worldX;
  float playerY;
  float trackY;
};

// Everything but the three positions keeps its default, so the scene returned depends on the
// position alone; Playing means neither a loss nor a win was found.
Scene EndAfter(Position p) {
  RoundState r;
  r.worldX = p.worldX;
  r.playerY = p.playerY;
  r.trackY = p.trackY;
  Scene scene = Scene::Playing;
  RoundEndStep(r, scene);
  return scene;
}

TEST(RoundEnd, EdgesOfZonesFallOutAndGoal) {
  const struct {
    const char* name;
    Position at;
    Scene expected;
  } cases[] = {
      {"zone 1 left edge is outside", {480, 150, 150}, Scene::Playing},
      {"zone 1 one pixel in", {481, 150, 150}, Scene::GameOver},
      {"zone 1 right edge is outside", {544, 150, 150}, Scene::Playing},
      {"ground spike gap at 2624", {2624, 352, 352}, Scene::Playing},
      {"ground spike zone 18", {2623, 352, 352}, Scene::GameOver},
      {"ground spike zone 19", {2625, 352, 352}, Scene::GameOver},
      {"pressed to the ceiling under zone 12", {1280, 0, 0}, Scene::Playing},
      {"just below the ceiling under zone 12", {1280, 0.001f, 0.001f}, Scene::GameOver},
      {"ceiling under zone 20", {1800, 0, 0}, Scene::Playing},
      {"level with column 19 from the left", {590, 100, 100}, Scene::Playing},
      {"left edge inside column 19", {609, 100, 100}, Scene::GameOver},
      {"trackY exactly 480", {100, 352, 480}, Scene::Playing},
      {"trackY past 480", {100, 352, 480.001f}, Scene::GameOver},
      {"goal line itself", {3104, 352, 352}, Scene::Playing},
      {"past the goal line on the ground", {3105, 352, 352}, Scene::Cleared},
      {"past the goal line in the air", {3105, 351.99f, 351.99f}, Scene::Playing},
      {"goal and fall-out together count as won", {3105, 352, 481}, Scene::Cleared},
  };
  for (const auto& c : cases) EXPECT_EQ(EndAfter(c.at), c.expected) << c.name;
}

TEST(RoundEnd, ResetWritesStartValuesButKeepsJumpLift) {
  RoundState r;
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
  RoundEndStep(r, scene);
  EXPECT_EQ(scene, Scene::Cleared);
  RoundState expected;
  expected.jumpLift = -42.5f;
  // Compares raw bytes, so a field added to RoundState is covered without a change here, and even
  // a 0 that came back as -0.0 would fail.
  EXPECT_EQ(std::memcmp(&r, &expected, sizeof r), 0);
}

}  // namespace
}  // namespace sr
