/*
 * Collects the results of each pass into the output buffers and tells the script player whether to
 * go on. Before a pass it turns drawing on or off; after it, each requested output gets its text
 * appended, is flushed if large and is checked for failure. Screenshots are kept sorted by pass,
 * and nextShot_ moves through them once, forwards.
 */
#include "tools/replay/pass_outputs.h"

#include <algorithm>

#include "base/descriptor_io.h"
#include "base/printable_text.h"
#include "tools/replay/replay_format.h"
#include "tools/replay/shot_png.h"

namespace replay {

PassOutputs::PassOutputs(kit::HeadlessKit& kit, kit::SdlKit& screen, LineOutputs lines,
                         std::vector<ShotOutput> shots)
    : kit_(kit),
      screen_(screen),
      trace_(lines.trace),
      calls_(lines.calls),
      sounds_(lines.sounds),
      music_(lines.music),
      shots_(std::move(shots)) {
  // The single cursor nextShot_ relies on this order; being stable, the sort keeps shots of one
  // pass in the order given.
  std::stable_sort(shots_.begin(), shots_.end(),
                   [](const ShotOutput& a, const ShotOutput& b) { return a.pass < b.pass; });
}

void PassOutputs::BeforeScriptPass(sr::Game&, std::uint64_t pass, const kit::KeySet&) {
  // Every pass starts by clearing, so only a pass with a shot needs the
  // renderer to draw at all.
  kit_.SetMirrorDrawing(nextShot_ < shots_.size() && shots_[nextShot_].pass == pass);
}

bool PassOutputs::AfterScriptPass(const sr::Game& game, std::uint64_t pass) {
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
    // The music log grows over the whole run, so the count marks where the next pass starts: with
    // 3 entries written and 5 in the log, entries 3 and 4 are new.
    musicWritten_ = kit_.MusicLog().size();
    music_->FlushIfFull();
    if (Failed(music_)) return false;
  }
  // A stop signal also ends the loop, but leaves error_ empty; the caller has to ask StopSignal()
  // itself.
  return WriteShots(pass) && base::StopSignal() == 0;
}

bool PassOutputs::WriteShots(std::uint64_t pass) {
  std::string png;
  for (; nextShot_ < shots_.size() && shots_[nextShot_].pass == pass; ++nextShot_) {
    const ShotOutput& shot = shots_[nextShot_];
    std::string why;
    // Encoded once per pass: further shots of the same pass reuse the bytes.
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

bool PassOutputs::Failed(const OutputFile* sink) {
  if (!sink->failed()) return false;
  error_ = sink->error();
  return true;
}

// As shots_ is sorted, what the cursor has not reached belongs to passes that did not run: with
// shots at 5 and 9 and a run of 6 passes, the one at 9 is returned.
std::vector<ShotOutput> PassOutputs::MissedShots() const {
  return {shots_.begin() + static_cast<std::ptrdiff_t>(nextShot_), shots_.end()};
}

}  // namespace replay
