// An SdlKit's calls before it starts, while it runs off screen, after it
// ends, and after a start that failed.
#include <gtest/gtest.h>

#include <string>

#include "kit/sdl/sdl_kit.h"
#include "tests/kit/sdl/sdl_test_files.h"

namespace {

using kit_test::kWhite;
using kit_test::TempDir;
using kit_test::WriteBytes;

TEST(SdlKitLifecycle, CallsFailUnlessRunning) {
  kit::SdlKitOptions options;
  options.offscreen = true;
  kit::SdlKit kit(options);
  kit::KeySet keys{};

  auto expectAll = [&](int status) {
    EXPECT_EQ(kit.PresentFrame(), status);
    EXPECT_EQ(kit.PumpMessages(), status);
    EXPECT_EQ(kit.ClearBackBuffer(), status);
    EXPECT_EQ(kit.ReadKeys(keys), status);
    EXPECT_EQ(kit.DrawFilledBox(0, 0, 8, 8, kWhite), status);
    EXPECT_EQ(kit.DrawTextAt(0, 0, kWhite, "A"), status);
  };
  {
    SCOPED_TRACE("before InitKit");
    expectAll(-1);
  }
  ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
  {
    SCOPED_TRACE("running off screen");
    keys.fill(true);
    expectAll(0);
    EXPECT_EQ(keys, kit::KeySet{});  // no keyboard off screen
  }
  EXPECT_EQ(kit.EndKit(), 0);
  EXPECT_EQ(kit.EndKit(), 0);  // a second end does nothing
  {
    SCOPED_TRACE("after EndKit");
    expectAll(-1);
  }
  ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();  // and it can start again
  EXPECT_EQ(kit.ClearBackBuffer(), 0);
}

// The game starts its own threads from this call, never before SDL's core.
TEST(SdlKitLifecycle, TheStartHookRunsOnceSdlIsUp) {
  int calls = 0;
  kit::SdlKitOptions options;
  options.offscreen = true;
  options.onceSdlStarts = [&] { ++calls; };
  kit::SdlKit kit(options);
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(kit.InitKit(), 0) << kit.LastError();
  EXPECT_EQ(calls, 1);
}

TEST(SdlKitLifecycle, FailedStartNamesTheCauseAndFailsEverything) {
  TempDir dir;
  WriteBytes(dir / "broken.otf", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
  kit::SdlKitOptions options;
  options.offscreen = true;
  options.fontPath = dir / "broken.otf";
  kit::SdlKit kit(options);
  ASSERT_EQ(kit.InitKit(), -1);
  EXPECT_EQ(kit.LastError().rfind("cannot open the font " + dir / "broken.otf" + ": ", 0), 0u)
      << kit.LastError();

  kit::KeySet keys{};
  EXPECT_EQ(kit.LoadImageFile("hito.png"), -1);
  EXPECT_EQ(kit.PresentFrame(), -1);
  EXPECT_EQ(kit.PumpMessages(), -1);
  EXPECT_EQ(kit.ClearBackBuffer(), -1);
  EXPECT_EQ(kit.ReadKeys(keys), -1);
  EXPECT_EQ(kit.DrawImage(0, 0, 0), -1);
  EXPECT_EQ(kit.DrawTextAt(0, 0, kWhite, "A"), -1);
  EXPECT_EQ(kit.DrawFilledBox(0, 0, 8, 8, kWhite), -1);
  EXPECT_EQ(kit.EndKit(), -1);
}

}  // namespace
