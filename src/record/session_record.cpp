#include "record/session_record.h"

#include <ctime>

#include "game/trace_line.h"
#include "record/practice/practice_routes.h"
#include "record/record_file.h"
#include "record/record_format.h"
#include "stage/stage_identity.h"
#include "stage/stage_shelf.h"

namespace sr {

std::string NumberedRecordPath(const std::string& path, std::size_t n) {
  if (n <= 1) return path;
  constexpr std::string_view kKeys = ".keys";
  const std::string suffix = "-" + std::to_string(n);
  if (path.size() > kKeys.size() && path.ends_with(kKeys)) {
    return path.substr(0, path.size() - kKeys.size()) + suffix + std::string(kKeys);
  }
  return path + suffix;
}

std::string CheckLine(std::uint64_t pass, const Game& game) {
  std::string line;
  AppendTraceLine(line, pass, game);
  line.pop_back();  // the line feed is not hashed
  return CheckLineText(pass, Fnv1a(line));
}

void SessionResult::Note(std::uint64_t pass, Scene before, Scene after) {
  if (after == Scene::Cleared && before != Scene::Cleared && clear_ == 0) clear_ = pass;
  if (after == Scene::GameOver && before != Scene::GameOver && over_ == 0) over_ = pass;
}

std::string SessionResult::Text() const {
  if (clear_ != 0) return ResultWords(SessionEnd::Clear, clear_);
  if (over_ != 0) return ResultWords(SessionEnd::Over, over_);
  return ResultWords(SessionEnd::None, 0);
}

SessionRecorder::SessionRecorder(RecordPlace place, std::function<void(const std::string&)> log)
    : place_(std::move(place)), log_(std::move(log)) {}

bool SessionRecorder::Start(const Game& game) {
  const long long now = static_cast<long long>(std::time(nullptr));
  bool opened = false;
  if (place_.path.empty()) {
    opened = file_.OpenFree(StampedRecordNames(place_.folder, RecordFileStamp(now)), 1);
  } else if (paths_.empty()) {
    opened = file_.OpenNamed(place_.path);
  } else {
    const std::string named = place_.path;
    opened = file_.OpenFree([named](std::size_t n) { return NumberedRecordPath(named, n); },
                            paths_.size() + 1);
  }
  if (!opened) {
    Stop(file_.error());
    return false;
  }
  paths_.push_back(file_.path());
  recording_ = true;
  pass_ = runCount_ = lastCheck_ = 0;
  result_ = SessionResult{};
  pending_ = HeaderLines(RecordHeaderStamp(now));
  speed_ = kFullSpeed;
  if (!IsBuiltInStage(*game.stage)) {
    pending_ += StageLineText(StageHashText(*game.stage), game.stage->header.nameEn);
  }
  // A practice's first pass is its route's first, on the title menu.
  if (game.practice.active()) pending_ += PracticeLineOf(game.practice);
  return true;
}

void SessionRecorder::BeforePass(Game& game) {
  // Only a run that is being recorded can become the best.
  game.extras.recording = !failed_ && !game.offTheRecord;
  pausedBefore_ = game.paused;
  freshStartsBefore_ = game.freshStarts;
  sceneBefore_ = game.scene;
  // The pause may end in a fresh start, which ends the record: its last
  // check is taken while the round is still there.
  // So may a round on a chosen stage that ended on the title.
  if ((game.paused || game.leaveStage) && recording_ && lastCheckLine_.empty() &&
      lastCheck_ != pass_) {
    lastCheckLine_ = CheckLine(pass_, game);
  }
}

bool SessionRecorder::AfterPass(const Game& game) {
  if (failed_) return true;
  if (pausedBefore_ || game.paused) {
    // Nothing more comes while paused. A loss's hold is over in half a
    // second: the run of passes goes on after it, as if it never was.
    if (!pausedBefore_ && game.lossHold.framesLeft == 0) {
      EndRun();
      Flush();
    }
    const bool freshStart = game.freshStarts != freshStartsBefore_;
    if (freshStart && recording_) Close(lastCheckLine_);
    return true;
  }
  if (game.freshStarts != freshStartsBefore_ && recording_) Close(lastCheckLine_);
  lastCheckLine_.clear();
  if (!recording_ && game.offTheRecord) return true;
  if (!recording_ && !Start(game)) return true;
  ++pass_;
  // The speed changes only while a menu holds the game, so between passes:
  // the line goes between the key lines of the passes before and after.
  if (game.extras.settings.speed != speed_) {
    EndRun();
    speed_ = game.extras.settings.speed;
    pending_ += AssistSpeedLine(speed_);
  }
  const KeyMask keys = MaskOf(game.input.keyState);
  if (runCount_ != 0 && keys != runKeys_) EndRun();
  runKeys_ = keys;
  ++runCount_;
  const std::string resultBefore = result_.Text();
  result_.Note(pass_, sceneBefore_, game.scene);
  if (pass_ % kFlushEvery == 0) {
    EndRun();
    if (pass_ % kCheckEvery == 0) {
      pending_ += CheckLine(pass_, game);
      lastCheck_ = pass_;
    }
    Flush();
  }
  if (game.scene == Scene::Cleared && result_.Text() != resultBefore) NoteClosedAtClear(game);
  return true;
}

// What Close would add after this pass, beside what the .partial holds.
void SessionRecorder::NoteClosedAtClear(const Game& game) {
  if (!recording_) return;
  ClosedAtClear closed{file_.path() + kPartialEnding, pending_};
  if (runCount_ != 0) AppendKeyLine(closed.tail, runCount_, runKeys_);
  if (lastCheck_ != pass_) closed.tail += CheckLine(pass_, game);
  closed.tail += PassesAndResultLines(pass_, result_.Text());
  closedAtClear_ = std::move(closed);
}

std::optional<SessionRecorder::ClosedAtClear> SessionRecorder::TakeClosedAtClear() {
  std::optional<ClosedAtClear> taken = std::move(closedAtClear_);
  closedAtClear_.reset();
  return taken;
}

void SessionRecorder::EndRun() {
  if (runCount_ == 0) return;
  AppendKeyLine(pending_, runCount_, runKeys_);
  runCount_ = 0;
}

void SessionRecorder::Flush() {
  if (!recording_ || pending_.empty()) return;
  if (!file_.Append(pending_)) Stop(file_.error());
  pending_.clear();
}

void SessionRecorder::Close(const std::string& lastCheck) {
  EndRun();
  if (lastCheck_ != pass_) pending_ += lastCheck;
  pending_ += PassesAndResultLines(pass_, result_.Text());
  Flush();
  if (recording_ && !file_.Finish()) Stop(file_.error());
  if (!paths_.empty()) paths_.back() = file_.path();
  recording_ = false;
}

void SessionRecorder::Finish(const Game& game) {
  if (!recording_) return;
  Close(lastCheck_ != pass_ ? CheckLine(pass_, game) : std::string());
}

void SessionRecorder::Stop(const std::string& why) {
  recording_ = false;
  failed_ = true;
  if (log_) log_(why + "; the game goes on without a record");
}

}  // namespace sr
