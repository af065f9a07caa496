// Records each session as a key script the replay tool plays back: the keys
// the game read in every pass from the title menu on (pauses left out), with
// a hash of the pass's trace line every 600 passes and at the end, and how
// the session ended. A session played below full speed says so where its
// speed changes ("# assist speed 70", record_format.h). A fresh start from
// the pause begins a new record, and so does a practice chosen from the
// menus: its record says so in a "# practice from" line. A session the game
// keeps off the record (Game::offTheRecord) starts none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame_loop.h"
#include "record/record_file.h"
#include "record/record_format.h"

namespace sr {

// "# check P HASH\n" for the game as it stands after pass P.
std::string CheckLine(std::uint64_t pass, const Game& game);

// The names of the records of a session named by --record PATH: PATH
// itself, then beside it NAME-2.keys, NAME-3.keys... (PATH-2 when PATH does
// not end in .keys). The first record is PATH; each later one takes the
// first of the others that is free (record/record_file.h).
std::string NumberedRecordPath(const std::string& path, std::size_t n);

// How a session ended, from the scene changes of its passes.
class SessionResult {
 public:
  void Note(std::uint64_t pass, Scene before, Scene after);
  // "clear P" (the pass GAME CLEAR appeared), "over P" (the first GAME
  // OVER) or "none".
  std::string Text() const;

 private:
  std::uint64_t clear_ = 0;
  std::uint64_t over_ = 0;
};

struct RecordPlace {
  std::string folder;  // records go here under their start time ...
  std::string path;    // ... or, when set, the first one exactly here
};

class SessionRecorder final : public PassObserver {
 public:
  // log receives the one line said when recording stops for good.
  SessionRecorder(RecordPlace place, std::function<void(const std::string&)> log);

  void BeforePass(Game& game) override;
  bool AfterPass(const Game& game) override;
  // Ends the record under way; game is as the loop left it.
  void Finish(const Game& game);

  // The records written or being written, in order, by the names they have.
  const std::vector<std::string>& paths() const { return paths_; }

  // The record under way as it would read closed after the last pass, when
  // that pass brought the record's round to GAME CLEAR (its first): the
  // bytes written to its .partial so far, and the lines still to come.
  // Taken once; the record itself goes on as before.
  struct ClosedAtClear {
    std::string partialPath;
    std::string tail;
  };
  std::optional<ClosedAtClear> TakeClosedAtClear();

 private:
  bool Start(const Game& game);
  void EndRun();
  void NoteClosedAtClear(const Game& game);
  void Flush();
  void Close(const std::string& lastCheck);
  void Stop(const std::string& why);

  RecordPlace place_;
  std::function<void(const std::string&)> log_;
  RecordFile file_;
  std::vector<std::string> paths_;
  bool failed_ = false;
  bool recording_ = false;
  bool pausedBefore_ = false;
  std::uint64_t freshStartsBefore_ = 0;
  Scene sceneBefore_ = Scene::Menu;
  std::string pending_;
  std::uint64_t pass_ = 0;
  std::uint64_t runCount_ = 0;
  KeyMask runKeys_ = 0;
  int speed_ = kFullSpeed;  // the game speed the record says its passes go at
  std::uint64_t lastCheck_ = 0;
  SessionResult result_;
  std::string lastCheckLine_;  // for the pass that ends the session
  std::optional<ClosedAtClear> closedAtClear_;
};

}  // namespace sr
