// What the game tells a speedrun timer, pass by pass: the timer starts with
// a round, follows its time in play passes (/ 60 s, the time the game
// shows), splits where the player first lands on each platform and at
// GAME CLEAR, pauses while a menu holds the game, and resets when the round
// is lost, retried or left for the title. A pure function of the game's
// state before and after a pass, so a table of cases pins it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"

namespace sr {

enum class TimerCall {
  InitGameTime,  // the timer keeps the game's time, not its own clock
  StartTimer,
  SetGameTime,  // the round's time so far
  Split,
  Reset,
  PauseGameTime,
  UnpauseGameTime,
};

struct TimerCommand {
  TimerCall call = TimerCall::StartTimer;
  std::uint64_t passes = 0;  // SetGameTime: the round's play passes
  friend bool operator==(const TimerCommand&, const TimerCommand&) = default;
};

// The line the timer's server reads for a command, without its line end:
// "starttimer", "setgametime 0:00:41.63" (hours, minutes, seconds and
// hundredths; the hundredths cut, as the game's own timer shows them).
std::string TimerCommandLine(const TimerCommand& command);

// What the timer follows of the game, as a pass leaves it.
struct TimerMoment {
  Scene scene = Scene::Menu;
  // A menu holds the game still: no pass of it ran.
  bool held = false;
  // Game::roundPasses.
  std::uint64_t roundPasses = 0;
  // Retry was pressed in the pass: a round's first pass even when the one
  // before was a first pass too.
  bool retried = false;
  // The platform (1 or 2) the player came down on in the pass; 0 for none.
  int landedOn = 0;
  friend bool operator==(const TimerMoment&, const TimerMoment&) = default;
};

TimerMoment TimerMomentOf(const Game& game);

// The splits of a run: the two platforms, then GAME CLEAR.
inline constexpr int kTimerSplits = 3;

enum class TimerRun { Idle, Running, Ended };

// What the timer has been told so far.
struct TimerProgress {
  // initgametime went out on this connection to the timer; whoever drives
  // the link clears it when the link connects again.
  bool gameTimeReady = false;
  TimerRun run = TimerRun::Idle;
  bool paused = false;
  // Splits made in this run. A split the player skipped (GAME CLEAR without
  // landing on a platform) goes out with the next, so the timer's run
  // always ends at GAME CLEAR.
  int splits = 0;
};

// The commands for the pass that took the game from `before` to `after`,
// in order; updates progress.
std::vector<TimerCommand> TimerEvents(const TimerMoment& before, const TimerMoment& after,
                                      TimerProgress& progress);

}  // namespace sr
