// What the replay tool writes of each pass a script plays: its trace line,
// drawing calls, sounds and screenshots, once the pass has run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/headless/headless_kit.h"
#include "kit/sdl/sdl_kit.h"
#include "record/script_player.h"
#include "tools/replay/output_file.h"

namespace replay {

struct ShotOutput {
  std::uint64_t pass = 0;  // counting from 1
  std::string path;        // as given, for messages
  OutputFile* sink = nullptr;
};

class PassOutputs final : public sr::ScriptListener {
 public:
  // trace, calls and sounds may be null. The loop ends when an output fails
  // or on a stop signal.
  PassOutputs(kit::HeadlessKit& kit, kit::SdlKit& screen, OutputFile* trace, OutputFile* calls,
              OutputFile* sounds, std::vector<ShotOutput> shots);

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
  std::vector<ShotOutput> shots_;  // by pass
  std::size_t nextShot_ = 0;
  std::string error_;
};

}  // namespace replay
