#include "record/record_check.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "record/key_script.h"
#include "record/session_record.h"

namespace sr {
namespace {

constexpr char kHeader[] = "# scroll-runner record 1";

bool ReadNumber(std::string_view text, std::uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool IsHash(std::string_view text) {
  if (text.size() != 16) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool IsResult(std::string_view text) {
  std::uint64_t pass = 0;
  if (text == "none") return true;
  for (std::string_view word : {"clear ", "over "}) {
    if (text.starts_with(word) && ReadNumber(text.substr(word.size()), pass) && pass > 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

RecordText ReadRecord(std::string_view text) {
  RecordText record;
  const std::size_t firstEnd = text.find('\n');
  if (text.substr(0, firstEnd) != kHeader) {
    record.problem = "not a scroll-runner record (no \"# scroll-runner record 1\" line)";
    return record;
  }
  record.script = ParseKeyScript(text);
  if (record.script.error) {
    record.problem = "line " + std::to_string(record.script.error->lineNumber) + ": " +
                     record.script.error->message;
    return record;
  }
  std::uint64_t lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (line.starts_with("# check")) {
      const std::string_view rest = line.substr(std::min<std::size_t>(line.size(), 8));
      const std::size_t space = rest.find(' ');
      RecordCheck check;
      if (line.size() < 8 || line[7] != ' ' || space == std::string_view::npos ||
          !ReadNumber(rest.substr(0, space), check.pass) || check.pass == 0 ||
          !IsHash(rest.substr(space + 1)) ||
          (!record.checks.empty() && check.pass <= record.checks.back().pass)) {
        record.problem = where + "a check line is \"# check PASS HASH\", passes rising";
        return record;
      }
      check.line = std::string(line) + "\n";
      record.checks.push_back(std::move(check));
    } else if (line.starts_with("# result")) {
      if (!line.starts_with("# result ") || !IsResult(line.substr(9))) {
        record.problem =
            where + "a result line is \"# result clear|over PASS\" or \"# result none\"";
        return record;
      }
      record.result = std::string(line.substr(9));
    } else if (line.starts_with("# passes")) {
      std::uint64_t passes = 0;
      if (!line.starts_with("# passes ") || !ReadNumber(line.substr(9), passes)) {
        record.problem = where + "a passes line is \"# passes N\"";
        return record;
      }
      record.passes = passes;
    }
  }
  return record;
}

namespace {

// Plays the key lines and compares each check as its pass ends.
class RecordPlayer final : public PassObserver {
 public:
  RecordPlayer(const RecordText& record, kit::HeadlessKit& kit) : record_(record), kit_(kit) {}

  void BeforePass(Game& game) override {
    sceneBefore_ = game.scene;
    // Any pass may start a round from the menu; the last one to do so before
    // GAME CLEAR is the winning round's first.
    if (game.scene == Scene::Menu && !win_) roundStart_ = {0, pass_ + 1, game};
    if (leftInLine_ == 0 && !NextLine()) kit_.CloseWindow();
  }

  bool AfterPass(const Game& game) override {
    ++pass_;
    result_.Note(pass_, sceneBefore_, game.scene);
    if (game.scene == Scene::Cleared && sceneBefore_ != Scene::Cleared && !win_) {
      win_ = roundStart_;
      win_->time = game.roundPasses;
    }
    if (nextCheck_ < record_.checks.size() && record_.checks[nextCheck_].pass == pass_) {
      if (CheckLine(pass_, game) != record_.checks[nextCheck_].line) {
        failedCheck_ = pass_;
        return false;
      }
      ++nextCheck_;
    }
    return --leftInLine_ != 0 || NextLine();
  }

  std::uint64_t passes() const { return pass_; }
  std::size_t checked() const { return nextCheck_; }
  std::uint64_t failedCheck() const { return failedCheck_; }
  std::string Result() const { return result_.Text(); }
  const std::optional<WinningRound>& win() const { return win_; }

 private:
  bool NextLine() {
    if (nextLine_ >= record_.script.lines.size()) return false;
    const ScriptLine& line = record_.script.lines[nextLine_++];
    kit_.SetKeys(KeysOf(line.keys));
    leftInLine_ = line.count;
    return true;
  }

  const RecordText& record_;
  kit::HeadlessKit& kit_;
  std::size_t nextLine_ = 0;
  std::uint64_t leftInLine_ = 0;
  std::uint64_t pass_ = 0;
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
  if (verdict.status != 0) return "# result none\n";
  return "# passes " + std::to_string(verdict.passes) + "\n# result " + verdict.result + "\n";
}

}  // namespace sr
