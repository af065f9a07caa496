// The stage rules compare computed heights with 352 and 192 for equality, so
// the build must round every float operation on its own (no fused
// multiply-add, no fast-math). These values pin that.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "stage/jump_arc.h"

namespace sr {
namespace {

TEST(JumpArc, LiftValuesAreBitExact) {
  const struct {
    int tick;
    float lift;
  } cases[] = {
      {0, 0.0f},
      {1, 7.8519635f},
      {40, 200.0f},
      {360, 200.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(JumpLift(c.tick)), std::bit_cast<std::uint32_t>(c.lift))
        << "tick " << c.tick << " gives " << JumpLift(c.tick);
  }
}

// The arc is kept as a table; it must be exactly what the double-precision
// sine gives, rounded to float, for every counter value.
TEST(JumpArc, TableMatchesTheDoublePrecisionSine) {
  for (int tick = 0; tick <= 360; ++tick) {
    double angle = static_cast<double>(tick) * 0.013089969375;
    angle = angle * 3.0;
    const float sine = static_cast<float>(std::sin(angle));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(JumpLift(tick)),
              std::bit_cast<std::uint32_t>(sine * 200.0f))
        << "tick " << tick;
  }
}

TEST(JumpArc, HeightsAtTick80AreExactlyGroundAndPlatform) {
  const float lift = JumpLift(80);
  EXPECT_GT(lift, 0.0f);  // the angle lies just below pi
  EXPECT_EQ(352.0f - lift, 352.0f);
  EXPECT_EQ(192.0f - lift, 192.0f);
  EXPECT_EQ(352.0f - JumpLift(81), 359.85196f);
  EXPECT_EQ(192.0f - JumpLift(81), 199.85196f);
}

}  // namespace
}  // namespace sr
