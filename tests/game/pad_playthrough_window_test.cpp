// The winning example played on a pad in a real window: the game's own frame
// loop on the SDL kit, a virtual pad pressing what examples/win.keys holds.
// Every pass must come out as the replay tool plays the same script, to the
// last bit, the round is won on the very pass the replay says, and the
// session's record verifies with that clear.
// About 42 s: the window runs at 60 passes a second.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "kit/sdl/sdl_kit.h"
#include "record/key_script.h"
#include "record/record_check.h"
#include "record/script_reader.h"
#include "record/session_record.h"
#include "tests/support/pad_script_play.h"
#include "tests/support/pad_window_steps.h"

namespace {

using padtest::KeyScriptObserver;
using padtest::PadScriptObserver;

// scroll-runner-replay examples/win.keys --trace -: the first line whose
// scene is 2 (Cleared).
constexpr std::uint64_t kReplayClearPass = 2499;

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(PadPlaythrough, WinningExampleOnAPadMatchesTheReplayPassForPass) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  const std::string text = ReadWhole(EXAMPLES_DIR "/win.keys");
  ASSERT_FALSE(text.empty()) << "cannot read " EXAMPLES_DIR "/win.keys";
  const sr::ParsedScript script = sr::ParseKeyScript(text);
  ASSERT_FALSE(script.error) << script.error->message;
  const std::vector<sr::KeyMask> passes = padtest::PassesOf(script);

  kit::HeadlessKit recorder;
  sr::Game replayed;
  KeyScriptObserver byKeys(recorder, passes);
  ASSERT_EQ(sr::RunGame(recorder, replayed, &byKeys), 0);
  ASSERT_EQ(byKeys.run.clearedAt, kReplayClearPass);

  // The session is recorded as the game records it, from its first pass.
  padtest::TempDir dir;
  std::vector<std::string> logged;
  sr::SessionRecorder session(sr::RecordPlace{"", dir / "session.keys"},
                              [&logged](const std::string& line) { logged.push_back(line); });

  kit::SdlKitOptions options;
  options.imageDirs = {ASSETS_DIR};
  kit::SdlKit window(options);
  sr::Game played;
  PadScriptObserver byPad(passes);
  padtest::PassObservers both({&byPad, &session});
  ASSERT_EQ(sr::RunGame(window, played, &both), 0) << window.LastError();
  session.Finish(played);
  ASSERT_TRUE(byPad.started()) << "the pad was never ready to play";

  EXPECT_EQ(byPad.run.clearedAt, kReplayClearPass);
  const std::vector<std::string>& want = byKeys.run.trace;
  const std::vector<std::string>& got = byPad.run.trace;
  for (std::size_t pass = 0; pass < std::min(want.size(), got.size()); ++pass) {
    ASSERT_EQ(got[pass], want[pass]) << "the first pass that differs";
  }
  // The last line of the script is Enter on GAME CLEAR, which ends the game.
  EXPECT_EQ(got.size(), want.size());
  EXPECT_EQ(played.scene, sr::Scene::Cleared);

  // The passes waited on the menu for the pad are in the record too.
  EXPECT_TRUE(logged.empty()) << logged.front();
  ASSERT_EQ(session.paths().size(), 1u);
  const sr::RecordVerdict verdict = sr::VerifyRecordText(ReadWhole(session.paths()[0]));
  EXPECT_EQ(verdict.status, 0) << verdict.message;
  EXPECT_EQ(verdict.result, "clear " + std::to_string(byPad.waited() + kReplayClearPass))
      << verdict.message;
  EXPECT_EQ(verdict.passes, byPad.waited() + want.size());
}

}  // namespace
