// Choosing the window's renderer by what each costs at the window's size.
#include "kit/sdl/renderer_trial.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using kit::Drawer;
using kit::DrawerCost;
using kit::RendererTrial;

constexpr Drawer kGpu = Drawer::Gpu;
constexpr Drawer kSoftware = Drawer::Software;

TEST(RendererTrial, EachSizeTriesBothAndKeepsTheCheaper) {
  struct Case {
    const char* name;
    DrawerCost first, second;
    Drawer kept;
  };
  const Case cases[] = {
      {"software cheaper than a GPU that cannot vsync",
       {kGpu, 3.2, false},
       {kSoftware, 0.6, false},
       kSoftware},
      {"GPU cheaper", {kGpu, 1.1, false}, {kSoftware, 5.7, false}, kGpu},
      {"software first, GPU cheaper", {kSoftware, 5.7, false}, {kGpu, 1.1, true}, kGpu},
      {"equal: the first tried stays", {kSoftware, 1.0, false}, {kGpu, 1.0, false}, kSoftware},
      {"software a little cheaper than a real vsync",
       {kGpu, 1.0, true},
       {kSoftware, 0.9, false},
       kGpu},
      {"software far cheaper than a real vsync",
       {kGpu, 1.0, true},
       {kSoftware, 0.5, false},
       kSoftware},
      {"software first, a little dearer real vsync",
       {kSoftware, 0.9, false},
       {kGpu, 1.0, true},
       kGpu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RendererTrial trial;
    const RendererTrial::Step tried = trial.Measured(640, 480, c.first);
    EXPECT_EQ(tried.switchTo, c.second.drawer);
    EXPECT_FALSE(tried.verdict);
    const RendererTrial::Step decided = trial.Measured(640, 480, c.second);
    ASSERT_TRUE(decided.verdict);
    EXPECT_EQ(decided.verdict->chosen.drawer, c.kept);
    EXPECT_EQ(decided.verdict->other.drawer, c.kept == kGpu ? kSoftware : kGpu);
    // Switched back only when the first tried won.
    EXPECT_EQ(decided.switchTo,
              c.kept == c.first.drawer ? std::optional(c.first.drawer) : std::nullopt);
    // Measured again at the same size: nothing more to try or say.
    const RendererTrial::Step again = trial.Measured(640, 480, {c.kept, 9.9, false});
    EXPECT_FALSE(again.switchTo);
    EXPECT_FALSE(again.verdict);
  }
}

TEST(RendererTrial, ASizeRemembersItsRendererAndANewSizeTriesAgain) {
  RendererTrial trial;
  trial.Measured(640, 480, {kGpu, 3.0, false});
  ASSERT_TRUE(trial.Measured(640, 480, {kSoftware, 0.5, false}).verdict);  // software at 1x

  // Full screen: tried afresh, and the GPU wins there.
  EXPECT_EQ(trial.Measured(3840, 2160, {kSoftware, 6.0, false}).switchTo, kGpu);
  const RendererTrial::Step big = trial.Measured(3840, 2160, {kGpu, 2.0, false});
  ASSERT_TRUE(big.verdict);
  EXPECT_EQ(big.verdict->chosen.drawer, kGpu);

  // Back at 1x with the GPU renderer: software again at once, unsaid.
  const RendererTrial::Step back = trial.Measured(640, 480, {kGpu, 3.0, false});
  EXPECT_EQ(back.switchTo, kSoftware);
  EXPECT_FALSE(back.verdict);
}

TEST(RendererTrial, ASizeLeftMidTrialStartsOverAndAMissingRendererIsNotTriedAgain) {
  RendererTrial trial;
  EXPECT_EQ(trial.Measured(640, 480, {kGpu, 3.0, false}).switchTo, kSoftware);
  // Resized before software's stretch ended: the new size's first stretch.
  EXPECT_EQ(trial.Measured(1280, 960, {kSoftware, 2.0, false}).switchTo, kGpu);
  EXPECT_FALSE(trial.Measured(640, 480, {kGpu, 3.0, false}).verdict);

  trial.Unavailable(640, 480, kGpu);
  const RendererTrial::Step step = trial.Measured(640, 480, {kGpu, 3.0, false});
  EXPECT_FALSE(step.switchTo);
  EXPECT_FALSE(step.verdict);
}

}  // namespace
