// The window game's timer link end to end: a scripted round through the
// frame loop, with its lines read by a server in the test.
#include "main/timer/speedrun_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "record/record_format.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/fake_timer_server.h"
#include "tests/support/game_harness.h"
#include "tests/support/recorded_run.h"

namespace sr {
namespace {

using testing::EventuallyTrue;
using testing::FakeTimerServer;

// Plays the script through the link's observer; before the pass counted
// in pauseAt the pause key pauses, a pass goes by, and the pause key
// resumes, with no key held, so the round plays as without the pause.
void Play(const std::string& script, PassObserver& observer, std::size_t pauseAt) {
  testing::GameHarness h;
  const auto pass = [&] {
    observer.BeforePass(h.game);
    RunPass(h.kit, h.game);
    observer.AfterPass(h.game);
  };
  const std::vector<KeyMask> passes = PassKeys(script);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    if (i == pauseAt) {
      h.kit.ReleaseAllKeys();
      for (int held = 0; held < 3; ++held) {
        if (held != 1) h.kit.RequestPause();
        pass();
      }
    }
    h.kit.SetKeys(KeysOf(passes[i]));
    pass();
  }
}

// The game times may be fewer than the passes (a newer one takes the place
// of one still waiting); every other line arrives, in order, and the time
// before GAME CLEAR's split is the round's.
TEST(SpeedrunLink, TheTimerHearsAWinningRoundWithAPause) {
  FakeTimerServer server;
  std::vector<std::string> said;
  const std::unique_ptr<SpeedrunLink> link =
      SpeedrunLink::Open("127.0.0.1:" + std::to_string(server.port()), nullptr,
                         [&](const std::string& line) { said.push_back(line); });
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(EventuallyTrue([&] { return link->link().Connections() == 1; }));
  Play(ReadText(std::filesystem::path(EXAMPLES_DIR) / "win.keys"), link->observer(), 300);
  const auto splits = [](const std::vector<std::string>& lines) {
    return std::count(lines.begin(), lines.end(), "split");
  };
  ASSERT_TRUE(server.WaitUntil([&](const auto& lines) { return splits(lines) == 3; }));
  const std::vector<std::string> lines = server.lines();
  std::vector<std::string> others;
  for (const std::string& line : lines) {
    if (!line.starts_with("setgametime ")) others.push_back(line);
  }
  EXPECT_EQ(others, (std::vector<std::string>{"initgametime", "starttimer", "pausegametime",
                                              "unpausegametime", "split", "split", "split"}));
  const auto firstSplit = std::find(lines.begin(), lines.end(), "split");
  ASSERT_NE(firstSplit, lines.begin());
  EXPECT_EQ(*(firstSplit - 1), "setgametime 0:00:41.63");
  EXPECT_TRUE(said.empty());
}

TEST(SpeedrunLink, IsOffWithoutAnAddress) {
  EXPECT_EQ(SpeedrunLink::Open("", nullptr, nullptr), nullptr);
  EXPECT_EQ(SpeedrunLink::Open("no port", nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace sr
