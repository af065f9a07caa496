#include "record/record_watch.h"

#include "record/session_record.h"

namespace sr {

RecordText ReadRecordToWatch(std::string_view text) {
  const std::size_t lastEnd = text.rfind('\n');
  RecordText record =
      ReadRecord(text.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 1));
  if (record.problem.empty() && record.script.lines.empty()) {
    record.problem = "no pass to watch (the record holds no whole key line)";
  }
  return record;
}

int RecordKeysKit::PresentFrame() {
  if (stopped_) return -1;
  const int presents = PresentsBeforePass(speed_, presents_++);
  for (int i = 0; i < presents; ++i) {
    if (inner_.PresentFrame() != 0) return -1;
  }
  return 0;
}

int RecordKeysKit::ReadKeys(kit::KeySet& keys) {
  // The inner kit still takes in its messages here (an inactive window holds
  // the game); what the player holds goes nowhere.
  kit::KeySet player{};
  const int status = inner_.ReadKeys(player);
  keys = keys_;
  return status;
}

RecordWatcher::RecordWatcher(const RecordText& record, RecordKeysKit& kit,
                             std::function<void(const std::string&)> warn)
    : record_(record), kit_(kit), warn_(std::move(warn)), cursor_(record.script.lines) {}

void RecordWatcher::BeforePass(Game& game) {
  pausedBefore_ = game.paused;
  if (!started_) {
    started_ = true;
    if (!cursor_.HasPass()) return kit_.Stop();  // nothing to watch
  }
  kit_.SetKeys(game.paused ? kit::KeySet{} : cursor_.keys());
}

bool RecordWatcher::AfterPass(const Game& game) {
  // A pass that began or belonged to the pause was no pass of the record.
  if (pausedBefore_ || game.paused) return true;
  cursor_.Advance();
  const std::uint64_t pass = cursor_.passes();
  if (nextCheck_ < record_.checks.size() && record_.checks[nextCheck_].pass == pass) {
    if (!warned_ && CheckLine(pass, game) != record_.checks[nextCheck_].line) {
      warned_ = true;
      warn_("check at pass " + std::to_string(pass) + " differs; watching on");
    }
    ++nextCheck_;
  }
  return cursor_.HasPass();
}

}  // namespace sr
