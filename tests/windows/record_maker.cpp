// scroll-runner-record-maker [--speed PERCENT] SCRIPT RECORD: plays a key
// script through the game's frame loop on the recording kit with the game's
// session recorder attached, so RECORD is the record the game would write of
// that session (played at that game speed: 100 unless named).
// The Wine test runs it on Linux and on Windows to show that a record made on
// one verifies on the other. A test program: neither package carries it.
//
// Paths are taken as the C runtime hands them over: on Windows that is the
// ANSI code page, so the test passes ASCII paths.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "kit/player/safe_file.h"
#include "record/key_script.h"
#include "record/record_format.h"
#include "record/script_cursor.h"
#include "record/session_record.h"

namespace {

// Holds the script's keys pass by pass and hands every pass to the recorder,
// as the game's window hands it the passes a player plays.
class ScriptedSession final : public sr::PassObserver {
 public:
  ScriptedSession(const sr::ParsedScript& script, kit::HeadlessKit& kit,
                  sr::SessionRecorder& recorder)
      : cursor_(script.lines), kit_(kit), recorder_(recorder) {}

  void BeforePass(sr::Game& game) override {
    if (!cursor_.HasPass()) {
      kit_.CloseWindow();  // the script is played: the session ends here
      return;
    }
    kit_.SetKeys(cursor_.keys());
    recorder_.BeforePass(game);
  }

  bool AfterPass(const sr::Game& game) override {
    cursor_.Advance();
    return recorder_.AfterPass(game);
  }

 private:
  sr::ScriptCursor cursor_;
  kit::HeadlessKit& kit_;
  sr::SessionRecorder& recorder_;
};

int Complain(const std::string& message, int status) {
  std::fprintf(stderr, "scroll-runner-record-maker: %s\n", message.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  int speed = sr::kFullSpeed;
  if (argc == 5 && std::string(argv[1]) == "--speed") {
    speed = std::atoi(argv[2]);
    argv += 2;
    argc -= 2;
  }
  if (argc != 3 || speed < 1 || speed > sr::kFullSpeed) {
    return Complain("usage: scroll-runner-record-maker [--speed PERCENT] SCRIPT RECORD", 2);
  }
  const std::string scriptPath = argv[1];
  const kit::ReadResult read = kit::ReadFileStart(scriptPath, sr::kMaxRecordBytes);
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
  sr::SessionRecorder recorder(sr::RecordPlace{"", argv[2]},
                               [&logged](const std::string& line) { logged.push_back(line); });
  kit::HeadlessKit kit;
  kit.SetRecording(false);  // nobody reads the drawing calls
  ScriptedSession session(script, kit, recorder);
  sr::Game game;
  game.extras.speed = speed;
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
