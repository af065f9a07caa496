// A session on the recording kit with the session recorder attached, driven
// a loop iteration at a time: keys held, the pause key, and the menus walked
// to a practice point, as a player would.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "record/session_record.h"

namespace sr::testing {

class PracticeSession {
 public:
  PracticeSession(const PracticeOffer& offer, const std::string& folder)
      : recorder_(RecordPlace{folder + "/", ""},
                  [this](const std::string& line) { logged.push_back(line); }) {
    kit.SetRecording(false);
    game.extras.practice = &offer;
    StartUp(kit, game);
  }

  // One iteration of the loop, with these keys held (and the pause key first
  // when asked).
  void Pass(std::initializer_list<Key> held = {}, bool pauseKey = false) {
    kit::KeySet keys{};
    for (const Key key : held) keys[kit::Index(key)] = true;
    Pass(keys, pauseKey);
  }
  void Pass(const kit::KeySet& keys, bool pauseKey = false) {
    kit.SetKeys(keys);
    if (pauseKey) kit.RequestPause();
    recorder_.BeforePass(game);
    RunPass(kit, game);
    recorder_.AfterPass(game);
  }

  // The unseen passes of the route, each a loop iteration of its own.
  void CatchUp() {
    while (game.practice.catchingUp()) Pass();
  }

  // From the pause menu: "Practice from" (its last entry), down to the
  // offer's entry `index`, chosen; then the route's passes up to the point.
  void PracticeFromPause(int index) {
    Pass({}, true);
    Pass({Key::Up});  // round to the last entry
    Pass({Key::Enter});
    Pass();
    for (int i = 0; i < index; ++i) {
      Pass({Key::Down});
      Pass();
    }
    Pass({Key::Enter});
    CatchUp();
  }

  void Finish() { recorder_.Finish(game); }
  const std::vector<std::string>& paths() const { return recorder_.paths(); }

  kit::HeadlessKit kit;
  Game game;
  std::vector<std::string> logged;

 private:
  SessionRecorder recorder_;
};

}  // namespace sr::testing
