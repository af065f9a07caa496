// A key script played through the game's frame loop twice: on the recording
// kit as the replay tool plays it, and on a virtual pad in the real window.
// Both note the game after every script pass as a trace line, so that the two
// runs compare pass for pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "record/key_script.h"
#include "record/script_reader.h"
#include "tests/support/virtual_pad.h"

namespace padtest {

// The script's keys, one entry per pass.
std::vector<sr::KeyMask> PassesOf(const sr::ParsedScript& script);

// What the game was after each pass of the script, as trace lines.
struct Run {
  std::vector<std::string> trace;
  // The script pass in which GAME CLEAR appeared.
  std::optional<std::uint64_t> clearedAt;

  void Record(const sr::Game& game);
};

// The recording kit with the script's keys held, as the replay tool plays it.
class KeyScriptObserver final : public sr::PassObserver {
 public:
  KeyScriptObserver(kit::HeadlessKit& kit, const std::vector<sr::KeyMask>& passes)
      : kit_(kit), passes_(passes) {}

  void BeforePass(sr::Game&) override;
  bool AfterPass(const sr::Game& game) override;

  Run run;

 private:
  kit::HeadlessKit& kit_;
  const std::vector<sr::KeyMask>& passes_;
};

// The same script pressed on a pad (left on the D-pad, right on the stick,
// space on the south button, enter on Start). The pad is plugged in at the
// first pass; the script starts once the kit has opened it and the window has
// the focus (SDL drops presses before that). Passes on the menu with nothing
// pressed change nothing, so the wait does not shift the script.
class PadScriptObserver final : public sr::PassObserver {
 public:
  explicit PadScriptObserver(const std::vector<sr::KeyMask>& passes) : passes_(passes) {}

  void BeforePass(sr::Game&) override;
  bool AfterPass(const sr::Game& game) override;

  bool started() const { return started_; }
  // The program's passes before the script's first.
  int waited() const { return waited_; }

  Run run;

 private:
  static constexpr int kMaxWait = 600;
  const std::vector<sr::KeyMask>& passes_;
  std::optional<VirtualPad> pad_;
  bool started_ = false;
  int waited_ = 0;
};

// Several observers watching one loop, each told of every pass in the order
// given; the loop goes on while all of them want it to.
class PassObservers final : public sr::PassObserver {
 public:
  explicit PassObservers(std::vector<sr::PassObserver*> observers)
      : observers_(std::move(observers)) {}

  void BeforePass(sr::Game& game) override;
  bool AfterPass(const sr::Game& game) override;

 private:
  std::vector<sr::PassObserver*> observers_;
};

}  // namespace padtest
