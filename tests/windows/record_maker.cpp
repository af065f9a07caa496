// scroll-runner-record-maker [--speed PERCENT] [--practice PLACE]
// [--stage FILE] SCRIPT RECORD: plays a key script through the game's frame loop on the recording
// kit with the game's session recorder attached, so RECORD is the record the
// game would write of that session (played at that game speed: 100 unless
// named). With --practice (start, platform1, platform2 or final) the session
// is a practice from that point of the game's own route, chosen before the
// first pass; the script plays from the point on. With --stage the session
// is played on the stage in FILE, as the game plays a stage it is given.
// The Wine test runs it on Linux and on Windows to show that a record made on
// one verifies on the other. A test program: neither package carries it.
//
// Paths are taken as the C runtime hands them over: on Windows that is the
// ANSI code page, so the test passes ASCII paths.
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/safe_file.h"
#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "record/key_script.h"
#include "record/practice/practice_points.h"
#include "record/practice/practice_routes.h"
#include "record/record_format.h"
#include "record/script_cursor.h"
#include "record/script_reader.h"
#include "record/session_record.h"
#include "stage/stage_file.h"
#include "stage/stage_shelf.h"

namespace {

// Holds the script's keys pass by pass and hands every pass to the recorder,
// as the game's window hands it the passes a player plays.
class ScriptedSession final : public sr::PassObserver {
 public:
  ScriptedSession(const sr::ParsedScript& script, kit::HeadlessKit& kit,
                  sr::SessionRecorder& recorder)
      : cursor_(script.lines), kit_(kit), recorder_(recorder) {}

  void BeforePass(sr::Game& game) override {
    routePass_ = game.practice.catchingUp();  // the route's keys, not the script's
    if (!routePass_ && !cursor_.HasPass()) {
      kit_.CloseWindow();  // the script is played: the session ends here
      return;
    }
    kit_.SetKeys(cursor_.keys());
    recorder_.BeforePass(game);
  }

  bool AfterPass(const sr::Game& game) override {
    if (!routePass_) cursor_.Advance();
    return recorder_.AfterPass(game);
  }

 private:
  bool routePass_ = false;
  sr::ScriptCursor cursor_;
  kit::HeadlessKit& kit_;
  sr::SessionRecorder& recorder_;
};

int Complain(const std::string& message, int status) {
  std::fprintf(stderr, "scroll-runner-record-maker: %s\n", message.c_str());
  return status;
}

// The shipped route's points by the names the command line gives them.
std::optional<std::size_t> PracticeIndex(const std::string& name) {
  const std::string names[] = {"start", "platform1", "platform2", "final"};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    if (names[i] == name) return i;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const sr::PracticeOffer offer = sr::RoutePoints(sr::ShippedRoute());
  std::optional<std::size_t> practice;
  int speed = sr::kFullSpeed;
  const sr::Stage* stage = &sr::ShippedStage();
  while (args.size() > 2) {
    if (args.size() >= 4 && args[0] == "--practice") {
      practice = PracticeIndex(args[1]);
      if (!practice || *practice >= offer.size()) return Complain("no such point: " + args[1], 2);
    } else if (args.size() >= 4 && args[0] == "--stage") {
      sr::StageRead read = sr::ReadStageFile(args[1]);
      if (!read.stage) return Complain(read.error, 2);
      stage = &sr::KnownStages().Add(std::move(*read.stage), false, args[1]);
    } else if (args.size() >= 4 && args[0] == "--speed") {
      speed = std::atoi(args[1].c_str());
    } else {
      break;
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() != 2 || speed < 1 || speed > sr::kFullSpeed) {
    return Complain(
        "usage: scroll-runner-record-maker [--speed PERCENT] [--practice PLACE] [--stage FILE] "
        "SCRIPT RECORD",
        2);
  }
  const std::string scriptPath = args[0];
  const base::ReadResult read = base::ReadFileStart(scriptPath, sr::kMaxRecordBytes);
  if (!read.text || read.cut) {
    return Complain(scriptPath + ": " + (read.cut ? "too large for a key script" : read.error), 2);
  }
  const sr::ParsedScript script = sr::ParseKeyScript(*read.text);
  if (script.error) {
    return Complain(
        scriptPath + ":" + std::to_string(script.error->lineNumber) + ": " + script.error->message,
        2);
  }

  std::vector<std::string> logged;
  sr::SessionRecorder recorder(sr::RecordPlace{"", args[1]},
                               [&logged](const std::string& line) { logged.push_back(line); });
  kit::HeadlessKit kit;
  kit.SetRecording(false);  // nobody reads the drawing calls
  ScriptedSession session(script, kit, recorder);
  sr::Game game;
  game.stage = stage;
  game.extras.settings.speed = speed;
  game.extras.practice = &offer;
  // As choosing it in the menus does, on a game that is still at its start.
  if (practice) game.practice.point = offer[*practice];
  if (sr::RunGame(kit, game, &session) != 0) return Complain("the game did not start", 1);
  recorder.Finish(game);

  for (const std::string& line : logged) Complain(line, 1);
  if (!logged.empty()) return 1;
  // A key script has no pause, so no fresh start can begin a second record.
  if (recorder.paths().size() != 1) {
    return Complain(
        "the session made " + std::to_string(recorder.paths().size()) + " records, not one", 1);
  }
  return 0;
}
