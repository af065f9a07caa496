// Feeds a key script into the game's frame loop a line at a time, and writes
// each pass's trace line, drawing calls, sounds, music calls and screenshots
// once it has run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "kit/sdl/sdl_kit.h"
#include "record/script_cursor.h"
#include "record/script_reader.h"
#include "tools/replay/output_file.h"

namespace replay {

// The outputs written a line or more per pass; each may be null.
struct PassOutputs {
  OutputFile* trace = nullptr;
  OutputFile* calls = nullptr;
  OutputFile* sounds = nullptr;
  OutputFile* music = nullptr;
};

struct ShotOutput {
  std::uint64_t pass = 0;  // counting from 1
  std::string path;        // as given, for messages
  OutputFile* sink = nullptr;
};

class ScriptPlayer final : public sr::PassObserver {
 public:
  // The loop ends after the script's last line, at an error in the script,
  // when an output fails, or on a stop signal.
  ScriptPlayer(sr::KeyScriptReader& script, kit::HeadlessKit& kit, kit::SdlKit& screen,
               PassOutputs outputs, std::vector<ShotOutput> shots);

  void BeforePass(sr::Game&) override;
  bool AfterPass(const sr::Game& game) override;

  std::uint64_t passes() const { return cursor_.passes(); }
  // Why an output failed; "" when none did.
  const std::string& error() const { return error_; }
  // Screenshots of passes that never ran.
  std::vector<ShotOutput> MissedShots() const;

 private:
  bool WriteShots();
  bool Failed(const OutputFile* sink);

  sr::ScriptCursor cursor_;
  kit::HeadlessKit& kit_;
  kit::SdlKit& screen_;
  OutputFile* trace_;
  OutputFile* calls_;
  OutputFile* sounds_;
  OutputFile* music_;
  std::size_t musicWritten_ = 0;   // lines of the kit's music log written
  std::vector<ShotOutput> shots_;  // by pass
  bool started_ = false;
  std::size_t nextShot_ = 0;
  std::string error_;
};

}  // namespace replay
