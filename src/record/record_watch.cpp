#include "record/record_watch.h"

#include "record/record_check.h"
#include "record/record_format.h"
#include "record/session_record.h"

namespace sr {

std::string WatchProblem(const RecordBytes& wholeLines) {
  const RecordSummary summary = SummarizeRecord(*wholeLines.FromStart());
  if (summary.readFailed) return "cannot read the record: " + wholeLines.ReadError();
  if (!summary.problem.empty()) return summary.problem;
  if (summary.keyLines == 0) return "no pass to watch (the record holds no whole key line)";
  std::string missingStage;
  if (StageOfRecord(wholeLines, &missingStage) == nullptr) return missingStage;
  return "";
}

int RecordKeysKit::PresentFrame() {
  if (stopped_) return -1;
  if (skipping_) return 0;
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

RecordWatcher::RecordWatcher(const RecordBytes& record, RecordKeysKit& kit,
                             std::function<void(const std::string&)> warn,
                             std::function<void(int)> pace)
    : kit_(kit),
      warn_(std::move(warn)),
      keySource_(record.FromStart()),
      keyReader_(*keySource_),
      cursor_(keyReader_),
      checkSource_(record.FromStart()),
      checks_(*checkSource_),
      pace_(std::move(pace)),
      speedSource_(record.FromStart()),
      speeds_(*speedSource_),
      player_(cursor_, kit, this, PauseRule::Holds) {
  if (const std::optional<PracticeFrom> from = PracticeLineOf(*record.FromStart())) {
    practiceFrom_ = from->pass;
  }
}

void RecordWatcher::BeforeScriptPass(Game& game, std::uint64_t pass, const kit::KeySet&) {
  // The present at the start of pass N shows pass N - 1.
  kit_.SkipPictures(pass <= practiceFrom_);
  if (game.paused || !pace_) return;
  // The kit waits for this pass in its present, so its speed is set first.
  if (const int speed = speeds_.SpeedOfPass(pass); speed != pacedSpeed_) {
    pacedSpeed_ = speed;
    pace_(speed);
  }
}

bool RecordWatcher::AfterScriptPass(const Game& game, std::uint64_t pass) {
  if (checks_.HasCheck() && checks_.pass() == pass) {
    if (!warned_ && CheckLine(pass, game) != CheckLineText(pass, checks_.hash())) {
      warned_ = true;
      warn_("check at pass " + std::to_string(pass) + " differs; watching on");
    }
    checks_.Advance();
  }
  return true;
}

}  // namespace sr
