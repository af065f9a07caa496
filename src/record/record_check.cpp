#include "record/record_check.h"

#include <cstdint>
#include <optional>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "record/record_format.h"
#include "record/script_cursor.h"
#include "record/session_record.h"

namespace sr {
namespace {

// Plays the key lines and compares each check as its pass ends.
class RecordPlayer final : public PassObserver {
 public:
  RecordPlayer(const RecordText& record, kit::HeadlessKit& kit)
      : record_(record), kit_(kit), cursor_(record.script.lines) {}

  void BeforePass(Game& game) override {
    sceneBefore_ = game.scene;
    // Any pass may start a round from the menu; the last one to do so before
    // GAME CLEAR is the winning round's first.
    if (game.scene == Scene::Menu && !win_) roundStart_ = {0, cursor_.passes() + 1, game};
    if (!cursor_.HasPass()) return kit_.CloseWindow();
    kit_.SetKeys(cursor_.keys());
  }

  bool AfterPass(const Game& game) override {
    cursor_.Advance();
    const std::uint64_t pass = cursor_.passes();
    result_.Note(pass, sceneBefore_, game.scene);
    if (game.scene == Scene::Cleared && sceneBefore_ != Scene::Cleared && !win_) {
      win_ = roundStart_;
      win_->time = game.roundPasses;
    }
    if (nextCheck_ < record_.checks.size() && record_.checks[nextCheck_].pass == pass) {
      if (CheckLine(pass, game) != record_.checks[nextCheck_].line) {
        failedCheck_ = pass;
        return false;
      }
      ++nextCheck_;
    }
    return cursor_.HasPass();
  }

  std::uint64_t passes() const { return cursor_.passes(); }
  std::size_t checked() const { return nextCheck_; }
  std::uint64_t failedCheck() const { return failedCheck_; }
  std::string Result() const { return result_.Text(); }
  const std::optional<WinningRound>& win() const { return win_; }

 private:
  const RecordText& record_;
  kit::HeadlessKit& kit_;
  ScriptCursor cursor_;
  std::size_t nextCheck_ = 0;
  std::uint64_t failedCheck_ = 0;
  SessionResult result_;
  Scene sceneBefore_ = Scene::Menu;
  WinningRound roundStart_;
  std::optional<WinningRound> win_;
};

RecordVerdict Refused(int status, std::string message) {
  RecordVerdict verdict;
  verdict.status = status;
  verdict.message = std::move(message);
  return verdict;
}

}  // namespace

RecordVerdict VerifyRecordText(std::string_view text) { return VerifyRecord(ReadRecord(text)); }

RecordVerdict VerifyRecord(const RecordText& record) {
  if (!record.problem.empty()) return Refused(2, record.problem);
  kit::HeadlessKit kit;
  kit.SetRecording(false);
  RecordPlayer player(record, kit);
  Game game;
  RunGame(kit, game, &player);
  if (player.failedCheck() != 0) {
    return Refused(kExitDiffers,
                   "check at pass " + std::to_string(player.failedCheck()) + " differs");
  }
  if (player.checked() < record.checks.size()) {
    return Refused(kExitDiffers, "check at pass " +
                                     std::to_string(record.checks[player.checked()].pass) +
                                     " differs (the run ended after pass " +
                                     std::to_string(player.passes()) + ")");
  }
  if (record.passes && *record.passes != player.passes()) {
    return Refused(kExitDiffers, "the record says " + std::to_string(*record.passes) +
                                     " passes, the run had " + std::to_string(player.passes()));
  }
  const std::string result = player.Result();
  if (record.result && *record.result != result) {
    return Refused(kExitDiffers,
                   "result differs: recorded " + *record.result + ", replayed " + result);
  }
  RecordVerdict verdict;
  verdict.message = std::to_string(player.passes()) + " passes, " +
                    std::to_string(record.checks.size()) + " checks, result " + result;
  verdict.win = player.win();
  verdict.passes = player.passes();
  verdict.result = result;
  return verdict;
}

std::string ClosingLines(std::string_view wholeLines) {
  const RecordVerdict verdict = VerifyRecordText(wholeLines);
  if (verdict.status != 0) return ResultLine(ResultWords(SessionEnd::None, 0));
  return PassesAndResultLines(verdict.passes, verdict.result);
}

}  // namespace sr
