// A script's passes, one for each pass of the game that is not held (as a
// watch feeds a record), with the session recorded and the check line of
// every pass of the game kept: for the settings that hold the window
// without a pass of the game (hold on loss, motion's loss beat).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/loss_hold.h"
#include "kit/headless/headless_kit.h"
#include "record/script_cursor.h"
#include "record/session_record.h"
#include "settings/game_settings.h"
#include "tests/support/recorded_run.h"

namespace sr {

class HeldAwareRun final : public PassObserver {
 public:
  HeldAwareRun(const std::string& script, const std::filesystem::path& record,
               const GameSettings& settings)
      : script_(ParsedOrFail(script)),
        cursor_(script_.lines),
        recorder_(RecordPlace{"", record.string()}, [](const std::string&) {}) {
    game_.extras.settings = settings;
  }

  void BeforePass(Game& game) override {
    if (!cursor_.HasPass()) return kit_.CloseWindow();
    pausedBefore_ = game.paused;
    kit_.SetKeys(game.paused ? kit::KeySet{} : cursor_.keys());
    recorder_.BeforePass(game);
  }
  bool AfterPass(const Game& game) override {
    recorder_.AfterPass(game);
    calls_.push_back(kit_.Calls());
    if (pausedBefore_ || game.paused) {
      ++heldPasses_;
      if (!pausedBefore_) markDrawn_ = MarkDrawn();
      return true;
    }
    cursor_.Advance();
    checks_.push_back(CheckLine(cursor_.passes(), game));
    return true;
  }

  bool MarkDrawn() const {
    for (const kit::DrawCall& call : kit_.Calls()) {
      if (call.kind == kit::DrawCall::Kind::Box && call.color == kLossMarkColor) return true;
    }
    return false;
  }

  // The session's record.
  std::string Run() {
    RunGame(kit_, game_, this);
    recorder_.Finish(game_);
    return ReadText(recorder_.paths().at(0));
  }

  kit::HeadlessKit kit_;
  Game game_;
  ParsedScript script_;
  ScriptCursor cursor_;
  SessionRecorder recorder_;
  bool pausedBefore_ = false;
  int heldPasses_ = 0;
  bool markDrawn_ = false;
  std::vector<std::string> checks_;
  // Every pass's drawing calls, held passes too.
  std::vector<std::vector<kit::DrawCall>> calls_;
};

}  // namespace sr
