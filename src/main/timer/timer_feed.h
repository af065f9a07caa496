// Follows the game pass by pass and hands the speedrun timer's lines to an
// outlet (the link to the timer's server in the window game, a list in the
// tests), passing every pass on to the loop's other observer, if any (the
// session recorder).
#pragma once

#include <cstdint>
#include <string_view>

#include "game/frame_loop.h"
#include "main/timer/timer_events.h"

namespace sr {

class TimerOutlet {
 public:
  virtual ~TimerOutlet() = default;
  // One line, never waited for; a replaceable line (the game time) may take
  // the place of one still waiting.
  virtual void Send(std::string_view line, bool replaceable) = 0;
  // Counts the connections to the timer made so far: a new one has not
  // heard initgametime yet.
  virtual std::uint64_t Connection() const = 0;
};

class TimerFeed final : public PassObserver {
 public:
  TimerFeed(TimerOutlet& outlet, PassObserver* next) : outlet_(outlet), next_(next) {}

  void BeforePass(Game& game) override;
  bool AfterPass(const Game& game) override;

 private:
  TimerOutlet& outlet_;
  PassObserver* next_;
  std::uint64_t connection_ = 0;
  TimerMoment last_;
  TimerProgress progress_;
};

}  // namespace sr
