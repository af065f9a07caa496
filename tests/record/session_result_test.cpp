// Which GAME OVER or GAME CLEAR a record's result line names, from the scenes
// of its passes; and a session with a fresh start, whose records each name
// their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "record/record_check.h"
#include "record/session_record.h"
#include "tests/support/paused_session.h"
#include "tests/support/recorded_run.h"
#include "tests/support/temp_dir.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

TEST(SessionResult, NamesTheFirstGameOverOrThePassGameClearAppeared) {
  constexpr Scene M = Scene::Menu, P = Scene::Playing, C = Scene::Cleared, O = Scene::GameOver,
                  H = Scene::HowToPlay;
  const struct {
    const char* name;
    std::vector<Scene> scenes;  // after passes 1, 2, 3...; the session starts on the menu
    std::string result;
  } cases[] = {
      {"nothing played", {}, "none"},
      {"menu and instructions", {M, H, H, M}, "none"},
      {"a round still going", {M, P, P, P}, "none"},
      {"GAME OVER", {M, P, P, O, O, O}, "over 4"},
      {"the first of two GAME OVERs", {P, O, M, P, P, O, O}, "over 2"},
      {"GAME CLEAR where it appeared", {P, P, C, C, C}, "clear 3"},
      {"the first of two clears", {P, C, M, P, C}, "clear 2"},
      {"a clear wins over an earlier GAME OVER", {P, O, M, P, P, C}, "clear 6"},
      {"a GAME OVER after the clear changes nothing", {P, C, M, P, O}, "clear 2"},
  };
  for (const auto& c : cases) {
    SessionResult result;
    Scene before = Scene::Menu;
    std::uint64_t pass = 0;
    for (const Scene after : c.scenes) {
      result.Note(++pass, before, after);
      before = after;
    }
    EXPECT_EQ(result.Text(), c.result) << c.name;
  }
}

// A round lost in a hole, another started from the menu and left through the
// pause: the first record names its GAME OVER; the record after the fresh
// start begins afresh, named beside the first.
TEST(SessionResult, EachRecordOfASessionNamesItsOwnEnd) {
  const fs::path folder = testsupport::ProcessTempDir() / "session-result-fresh-start";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string lost = ReadText(fs::path(EXAMPLES_DIR) / "lose-in-a-hole.keys");

  std::vector<PausedSession::Pass> passes;
  for (const KeyMask keys : PassKeys(lost + "1 enter\n5\n1 enter\n30 right\n")) {
    passes.push_back({keys, false});
  }
  constexpr KeyMask kBackspace = 1 << 6;
  passes.push_back({0, true});            // the pause begins
  passes.push_back({kBackspace, false});  // and leaves for the menu
  for (int i = 0; i < 10; ++i) passes.push_back({0, false});

  PausedSession session(passes, RecordPlace{"", (folder / "run.keys").string()});
  session.Run();
  EXPECT_TRUE(session.logged().empty()) << session.logged().front();
  ASSERT_EQ(session.paths(), (std::vector<std::string>{(folder / "run.keys").string(),
                                                       (folder / "run-2.keys").string()}));

  const std::string first = ReadText(folder / "run.keys");
  const std::string second = ReadText(folder / "run-2.keys");
  EXPECT_TRUE(first.ends_with("# passes 414\n# result over 325\n")) << first;
  EXPECT_TRUE(second.ends_with("# passes 10\n# result none\n")) << second;
  for (const std::string& record : {first, second}) {
    const RecordVerdict verdict = VerifyRecordText(record);
    EXPECT_EQ(verdict.status, 0) << verdict.message;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace sr
