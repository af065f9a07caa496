// A session played pass by pass on the recording kit with the session
// recorder attached, the pause key pressed where told: how a session gets a
// second record (a fresh start from the pause).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "record/record_format.h"
#include "record/session_record.h"

namespace sr {

// Plays loop passes on the recording kit with the session recorder attached:
// the keys held in each, and whether the pause key comes before it.
class PausedSession final : public PassObserver {
 public:
  struct Pass {
    KeyMask keys = 0;
    bool pauseKey = false;
  };

  PausedSession(std::vector<Pass> passes, RecordPlace place)
      : passes_(std::move(passes)),
        recorder_(std::move(place), [this](const std::string& line) { logged_.push_back(line); }) {
    kit_.SetRecording(false);
  }

  void BeforePass(Game& game) override {
    if (next_ == passes_.size()) return kit_.CloseWindow();
    if (passes_[next_].pauseKey) kit_.RequestPause();
    kit_.SetKeys(KeysOf(passes_[next_].keys));
    recorder_.BeforePass(game);
  }
  bool AfterPass(const Game& game) override {
    ++next_;
    return recorder_.AfterPass(game);
  }

  void Run() {
    RunGame(kit_, game_, this);
    recorder_.Finish(game_);
  }

  const std::vector<std::string>& paths() const { return recorder_.paths(); }
  const std::vector<std::string>& logged() const { return logged_; }

 private:
  std::vector<Pass> passes_;
  std::size_t next_ = 0;
  kit::HeadlessKit kit_;
  Game game_;
  SessionRecorder recorder_;
  std::vector<std::string> logged_;
};

}  // namespace sr
