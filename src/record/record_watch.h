// Watching a record: the game's own frame loop runs with the record's keys in
// place of the player's, so that every pass draws what the replay tool would
// draw for it. The player's keys still pause and resume; the record's keys
// wait meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/frame_loop.h"
#include "kit/kit.h"
#include "record/record_bytes.h"
#include "record/record_reader.h"
#include "record/script_cursor.h"
#include "record/script_player.h"
#include "record/script_reader.h"
#include "record/speed_cursor.h"
#include "record/watch_speed.h"

namespace sr {

// Why a record cannot be watched, "" when it can: it is no record, has a bad
// line or holds no pass. Only its whole lines are watched (WholeLines): a
// session that was killed may have written its last line only in part.
std::string WatchProblem(const RecordBytes& wholeLines);

// A kit that hands the game the keys it is given instead of the player's, and
// shows pictures at the watching speed. Everything else (the window, pausing,
// drawing, sound) is the inner kit's.
class RecordKeysKit final : public kit::Kit, public KeyInlet {
 public:
  RecordKeysKit(kit::Kit& inner, WatchSpeed speed) : inner_(inner), speed_(speed) {}

  // The keys the game reads from the next ReadKeys on.
  void SetKeys(const kit::KeySet& keys) override { keys_ = keys; }
  // Ends the loop: the next present fails as a closed window's does.
  void EndLoop() override { stopped_ = true; }
  // While set, nothing is presented or heard: the passes a practice ran
  // unseen go by at once.
  void SkipPictures(bool skip) { skipping_ = skip; }

  int InitKit() override { return inner_.InitKit(); }
  int LoadImageFile(const char* fileName) override { return inner_.LoadImageFile(fileName); }
  int PresentFrame() override;
  int PumpMessages() override { return stopped_ ? -1 : inner_.PumpMessages(); }
  int ClearBackBuffer() override { return inner_.ClearBackBuffer(); }
  int EndKit() override { return inner_.EndKit(); }
  int ReadKeys(kit::KeySet& keys) override;
  // A watch pauses, but never opens the options.
  kit::Requests TakeRequests() override { return {inner_.TakeRequests().pause, false}; }
  bool DrawingSeen() const override { return inner_.DrawingSeen(); }
  int DrawImage(int x, int y, int handle) override { return inner_.DrawImage(x, y, handle); }
  int DrawImageFaded(int x, int y, int handle, std::uint8_t opacity) override {
    return inner_.DrawImageFaded(x, y, handle, opacity);
  }
  int DrawImagePart(int x, int y, int handle, const kit::ImagePart& part) override {
    return inner_.DrawImagePart(x, y, handle, part);
  }
  int DrawTextAt(int x, int y, kit::Color color, const char* text) override {
    return inner_.DrawTextAt(x, y, color, text);
  }
  int DrawFilledBox(int x1, int y1, int x2, int y2, kit::Color color) override {
    return inner_.DrawFilledBox(x1, y1, x2, y2, color);
  }
  int PlaySound(kit::Sound sound) override { return skipping_ ? 0 : inner_.PlaySound(sound); }

 private:
  kit::Kit& inner_;
  WatchSpeed speed_;
  kit::KeySet keys_{};
  std::uint64_t presents_ = 0;  // PresentFrame calls so far
  bool stopped_ = false;
  bool skipping_ = false;
};

// Feeds the record's key lines pass by pass, as the replay tool does, and
// ends the loop after the record's last pass. Each pass is paced at the game
// speed the record says it was played at ("# assist speed"), through pace,
// on top of the watching speed. Passes while paused take no
// keys from the record, so the pause neither moves the record on nor reads
// its keys. A check line that differs is told once, through warn, and the
// watch goes on. A practice's record shows from the pass where its player
// took over: the route's passes before it go by unseen, as they did.
class RecordWatcher final : public PassObserver, private ScriptListener {
 public:
  // The record's key lines and check lines are read from it as the watch
  // goes; it must outlive the watcher.
  // pace: told the game speed, in percent, before the first pass and when
  // the record's speed changes; none paces nothing.
  RecordWatcher(const RecordBytes& record, RecordKeysKit& kit,
                std::function<void(const std::string&)> warn, std::function<void(int)> pace = {});

  RecordWatcher(const RecordWatcher&) = delete;
  RecordWatcher& operator=(const RecordWatcher&) = delete;

  void BeforePass(Game& game) override { player_.BeforePass(game); }
  bool AfterPass(const Game& game) override { return player_.AfterPass(game); }

  // The record's passes played so far.
  std::uint64_t passes() const { return cursor_.passes(); }

 private:
  void BeforeScriptPass(Game& game, std::uint64_t pass, const kit::KeySet& keys) override;
  bool AfterScriptPass(const Game& game, std::uint64_t pass) override;

  RecordKeysKit& kit_;
  std::function<void(const std::string&)> warn_;
  std::unique_ptr<ByteSource> keySource_;
  KeyScriptReader keyReader_;
  ScriptCursor cursor_;
  std::unique_ptr<ByteSource> checkSource_;
  CheckCursor checks_;
  std::function<void(int)> pace_;
  std::unique_ptr<ByteSource> speedSource_;
  SpeedCursor speeds_;
  ScriptPlayer player_;
  int pacedSpeed_ = 0;  // none told yet
  bool warned_ = false;
  std::uint64_t practiceFrom_ = 0;  // its "# practice from" pass, 0 for none
};

}  // namespace sr
