// The winning example played on a pad in a real window: the game's own frame
// loop on the SDL kit, a virtual pad pressing what examples/win.keys holds
// (left on the D-pad, right on the stick, space on the south button, enter on
// Start). Every pass must come out as the replay tool plays the same script,
// to the last bit, and the round is won on the very pass the replay says.
// About 42 s: the window runs at 60 passes a second.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "kit/headless_kit.h"
#include "kit/sdl_kit.h"
#include "main/frame_loop.h"
#include "main/key_script.h"
#include "pad_window_steps.h"
#include "tools/replay/replay_format.h"
#include "virtual_pad.h"

namespace {

using padtest::VirtualPad;

// scroll-runner-replay examples/win.keys --trace -: the first line whose
// scene is 2 (Cleared).
constexpr std::uint64_t kReplayClearPass = 2499;

bool Holds(sr::KeyMask keys, kit::Key key) {
  for (std::size_t bit = 0; bit < sr::kScriptKeys.size(); ++bit) {
    if (sr::kScriptKeys[bit].key == key) return (keys >> bit) & 1u;
  }
  return false;
}

// The script's keys, one entry per pass.
std::vector<sr::KeyMask> PassesOf(const sr::ParsedScript& script) {
  std::vector<sr::KeyMask> passes;
  for (const sr::ScriptLine& line : script.lines)
    passes.insert(passes.end(), line.count, line.keys);
  return passes;
}

// What the game was after each pass of the script, as trace lines.
struct Run {
  std::vector<std::string> trace;
  std::optional<std::uint64_t> clearedAt;

  void Record(const sr::Game& game) {
    std::string line;
    sr::AppendTraceLine(line, trace.size() + 1, game);
    trace.push_back(line);
    if (game.scene == sr::Scene::Cleared && !clearedAt) clearedAt = trace.size();
  }
};

// The recording kit with the script's keys held, as the replay tool plays it.
class KeyScriptObserver final : public sr::PassObserver {
 public:
  KeyScriptObserver(kit::HeadlessKit& kit, const std::vector<sr::KeyMask>& passes)
      : kit_(kit), passes_(passes) {}

  void BeforePass(sr::Game&) override {
    kit_.ReleaseAllKeys();
    for (const sr::ScriptKey& key : sr::kScriptKeys) {
      if (Holds(passes_[run.trace.size()], key.key)) kit_.SetKey(key.key, true);
    }
  }
  bool AfterPass(const sr::Game& game) override {
    run.Record(game);
    return run.trace.size() < passes_.size();
  }

  Run run;

 private:
  kit::HeadlessKit& kit_;
  const std::vector<sr::KeyMask>& passes_;
};

// The same script pressed on a pad. The pad is plugged in at the first pass;
// the script starts once the kit has opened it and the window has the focus
// (SDL drops presses before that). Passes on the menu with nothing pressed
// change nothing, so the wait does not shift the script.
class PadScriptObserver final : public sr::PassObserver {
 public:
  explicit PadScriptObserver(const std::vector<sr::KeyMask>& passes) : passes_(passes) {}

  void BeforePass(sr::Game&) override {
    if (!pad_) pad_.emplace(VirtualPad::Controller());
    if (!started_) {
      started_ = pad_->attached() && padtest::WindowHasFocus() && padtest::KitOpened(*pad_);
      if (!started_) return;
    }
    const sr::KeyMask keys = passes_[run.trace.size()];
    pad_->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, Holds(keys, kit::Key::Left));
    pad_->Stick(SDL_CONTROLLER_AXIS_LEFTX, Holds(keys, kit::Key::Right) ? 32767 : 0);
    pad_->Button(SDL_CONTROLLER_BUTTON_DPAD_UP, Holds(keys, kit::Key::Up));
    pad_->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Holds(keys, kit::Key::Down));
    pad_->Button(SDL_CONTROLLER_BUTTON_A, Holds(keys, kit::Key::Space));
    pad_->Button(SDL_CONTROLLER_BUTTON_START, Holds(keys, kit::Key::Enter));
    pad_->Button(SDL_CONTROLLER_BUTTON_B, Holds(keys, kit::Key::Backspace));
  }

  bool AfterPass(const sr::Game& game) override {
    if (!started_) return ++waited_ < kMaxWait;
    run.Record(game);
    return run.trace.size() < passes_.size();
  }

  bool started() const { return started_; }

  Run run;

 private:
  static constexpr int kMaxWait = 600;
  const std::vector<sr::KeyMask>& passes_;
  std::optional<VirtualPad> pad_;
  bool started_ = false;
  int waited_ = 0;
};

TEST(PadPlaythrough, WinningExampleOnAPadMatchesTheReplayPassForPass) {
  if (!padtest::HaveDisplay()) GTEST_SKIP() << "needs an X display (DISPLAY)";
  std::ifstream file(EXAMPLES_DIR "/win.keys", std::ios::binary);
  ASSERT_TRUE(file) << "cannot read " EXAMPLES_DIR "/win.keys";
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  const sr::ParsedScript script = sr::ParseKeyScript(text);
  ASSERT_FALSE(script.error) << script.error->message;
  const std::vector<sr::KeyMask> passes = PassesOf(script);

  kit::HeadlessKit recorder;
  sr::Game replayed;
  KeyScriptObserver byKeys(recorder, passes);
  ASSERT_EQ(sr::RunGame(recorder, replayed, &byKeys), 0);
  ASSERT_EQ(byKeys.run.clearedAt, kReplayClearPass);

  kit::SdlKitOptions options;
  options.imageDirs = {ASSETS_DIR};
  kit::SdlKit window(options);
  sr::Game played;
  PadScriptObserver byPad(passes);
  ASSERT_EQ(sr::RunGame(window, played, &byPad), 0) << window.LastError();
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
}

}  // namespace
