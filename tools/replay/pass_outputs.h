// What the replay tool writes of each pass a script plays: its trace line,
// drawing calls, sounds, music calls and screenshots, once the pass has run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/headless/headless_kit.h"
#include "kit/sdl/sdl_kit.h"
#include "record/script_player.h"
#include "tools/replay/output_file.h"

namespace replay {

// The outputs written a line or more per pass; each may be null.
struct LineOutputs {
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

class PassOutputs final : public sr::ScriptListener {
 public:
  // The loop ends when an output fails or on a stop signal.
  PassOutputs(kit::HeadlessKit& kit, kit::SdlKit& screen, LineOutputs lines,
              std::vector<ShotOutput> shots);

  void BeforeScriptPass(sr::Game&, std::uint64_t pass, const kit::KeySet&) override;
  bool AfterScriptPass(const sr::Game& game, std::uint64_t pass) override;

  // Why an output failed; "" when none did.
  const std::string& error() const { return error_; }
  // Screenshots of passes that never ran.
  std::vector<ShotOutput> MissedShots() const;

 private:
  bool WriteShots(std::uint64_t pass);
  bool Failed(const OutputFile* sink);

  kit::HeadlessKit& kit_;
  kit::SdlKit& screen_;
  OutputFile* trace_;
  OutputFile* calls_;
  OutputFile* sounds_;
  OutputFile* music_;
  std::size_t musicWritten_ = 0;   // music log entries already written
  std::vector<ShotOutput> shots_;  // by pass
  std::size_t nextShot_ = 0;
  std::string error_;
};

}  // namespace replay
