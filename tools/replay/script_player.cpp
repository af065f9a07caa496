/*
 * Keeps a script cursor and the frame loop in step, one script pass to one loop pass. BeforePass
 * hands the kit the cursor's keys, and AfterPass moves the cursor on and appends what the pass
 * produced to each output that is set. The shots are sorted by pass, and nextShot_ walks them
 * once, deciding both when the renderer must draw and which pictures are still to be written. The
 * first output to fail leaves its message in error_ and ends the loop.
 */
#include "tools/replay/script_player.h"

#include <algorithm>

#include "base/printable_text.h"
#include "tools/replay/platform.h"
#include "tools/replay/replay_format.h"
#include "tools/replay/shot_png.h"

namespace replay {

ScriptPlayer::ScriptPlayer(sr::KeyScriptReader& script, kit::HeadlessKit& kit, kit::SdlKit& screen,
                           PassOutputs outputs, std::vector<ShotOutput> shots)
    : cursor_(script),
      kit_(kit),
      screen_(screen),
      trace_(outputs.trace),
      calls_(outputs.calls),
      sounds_(outputs.sounds),
      music_(outputs.music),
      shots_(std::move(shots)) {
  // Stable, so shots of the same pass keep the order they were given in.
  std::stable_sort(shots_.begin(), shots_.end(),
                   [](const ShotOutput& a, const ShotOutput& b) { return a.pass < b.pass; });
}

void ScriptPlayer::BeforePass(sr::Game&) {
  if (!started_) {
    started_ = true;
    // Nothing to play (an empty script): end the loop before its first
    // pass, as a closed window does.
    if (!cursor_.HasPass()) {
      kit_.CloseWindow();
      return;
    }
  }
  // The cursor moves only in AfterPass, so the pass about to run is passes() + 1: before the first
  // pass passes() is 0, and a shot of pass 1 matches.
  kit_.SetKeys(cursor_.keys());
  // Every pass starts by clearing, so only a pass with a shot needs the
  // renderer to draw at all.
  const std::uint64_t pass = cursor_.passes() + 1;
  kit_.SetMirrorDrawing(nextShot_ < shots_.size() && shots_[nextShot_].pass == pass);
}

bool ScriptPlayer::AfterPass(const sr::Game& game) {
  // Advancing first makes passes() the number of the pass that just ran, and lets HasPass() at the
  // end answer for the next one.
  cursor_.Advance();
  const std::uint64_t pass = cursor_.passes();
  if (calls_ != nullptr) {
    AppendCallLog(calls_->buffer(), pass, kit_);
    calls_->FlushIfFull();
    if (Failed(calls_)) return false;
  }
  if (trace_ != nullptr) {
    AppendTraceLine(trace_->buffer(), pass, game);
    trace_->FlushIfFull();
    if (Failed(trace_)) return false;
  }
  if (sounds_ != nullptr) {
    AppendSoundLines(sounds_->buffer(), pass, kit_);
    sounds_->FlushIfFull();
    if (Failed(sounds_)) return false;
  }
  if (music_ != nullptr) {
    AppendMusicLines(music_->buffer(), pass, kit_, musicWritten_);
    // Marks how much of the log is written, so that the next pass appends only the lines after it.
    musicWritten_ = kit_.MusicLog().size();
    music_->FlushIfFull();
    if (Failed(music_)) return false;
  }
  // The shots come before the signal check, so a stopped run still has complete output for its
  // last pass.
  if (!WriteShots() || platform::StopSignal() != 0) return false;
  return cursor_.HasPass();
}

bool ScriptPlayer::WriteShots() {
  std::string png;
  const std::uint64_t pass = cursor_.passes();
  for (; nextShot_ < shots_.size() && shots_[nextShot_].pass == pass; ++nextShot_) {
    const ShotOutput& shot = shots_[nextShot_];
    std::string why;
    // Encoded for the first shot of the pass only; further shots of that pass reuse the bytes.
    if (png.empty() && !EncodeShotPng(screen_, png, why)) {
      error_ = "cannot make the screenshot of pass " + std::to_string(pass) + " for " +
               base::Printable(shot.path) + ": " + why;
      return false;
    }
    shot.sink->buffer() += png;
    shot.sink->FlushIfFull();
    if (Failed(shot.sink)) return false;
  }
  return true;
}

bool ScriptPlayer::Failed(const OutputFile* sink) {
  if (!sink->failed()) return false;
  error_ = sink->error();
  return true;
}

std::vector<ShotOutput> ScriptPlayer::MissedShots() const {
  return {shots_.begin() + static_cast<std::ptrdiff_t>(nextShot_), shots_.end()};
}

}  // namespace replay
