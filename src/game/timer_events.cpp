/*
 * Turns the difference between two moments of the game into commands for a run timer, and writes
 * each command as a line of text. TimerMomentOf picks out of the game what matters after a pass,
 * TimerEvents compares that with the moment before, and TimerCommandLine spells out the result.
 * TimerProgress carries what the timer has already been told from one call to the next, so the
 * same progress must be passed in every time, with moments in play order.
 */
#include "game/timer_events.h"

namespace sr {
namespace {

constexpr std::uint64_t kPassesPerSecond = 60;

// Platform 1 lies left of stage x 1728, where a player starts to overlap
// platform 2 on the shipped stage (stages/shipped.stage).
constexpr float kPlatform2Starts = 1728.0f;

// Holds only for values below 100; a larger one would give a character past '9'.
std::string TwoDigits(std::uint64_t value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// The hundredths are cut, not rounded: 223530 passes are 3725 seconds and 30 passes over, giving
// "1:02:05.50", and 59 passes over give 98.
std::string GameTimeText(std::uint64_t passes) {
  const std::uint64_t seconds = passes / kPassesPerSecond;
  const std::uint64_t hundredths = passes % kPassesPerSecond * 100 / kPassesPerSecond;
  return std::to_string(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" +
         TwoDigits(seconds % 60) + "." + TwoDigits(hundredths);
}

// Counts up to a target, so landing first on platform 2 sends two splits and landing again on a
// platform sends none.
void SplitUpTo(int split, TimerProgress& progress, std::vector<TimerCommand>& out) {
  for (; progress.splits < split; ++progress.splits) out.push_back({TimerCall::Split});
}

void ResetRun(TimerProgress& progress, std::vector<TimerCommand>& out) {
  if (progress.run == TimerRun::Idle) return;
  out.push_back({TimerCall::Reset});
  progress.run = TimerRun::Idle;
}

}  // namespace

std::string TimerCommandLine(const TimerCommand& command) {
  switch (command.call) {
    case TimerCall::InitGameTime:
      return "initgametime";
    case TimerCall::StartTimer:
      return "starttimer";
    case TimerCall::SetGameTime:
      return "setgametime " + GameTimeText(command.passes);
    case TimerCall::Split:
      return "split";
    case TimerCall::Reset:
      return "reset";
    case TimerCall::PauseGameTime:
      return "pausegametime";
    case TimerCall::UnpauseGameTime:
      return "unpausegametime";
  }
  return {};
}

TimerMoment TimerMomentOf(const Game& game) {
  TimerMoment moment;
  moment.scene = game.scene;
  moment.held = game.paused;
  moment.roundPasses = game.roundPasses;
  moment.retried = Pressed(game.input, Key::Retry);
  if (game.playPass.landed && game.scene == Scene::Playing) {
    // At worldX 1727 the landing counts for platform 1, at 1728 for platform 2.
    moment.landedOn = game.round.worldX < kPlatform2Starts ? 1 : 2;
  }
  return moment;
}

std::vector<TimerCommand> TimerEvents(const TimerMoment& before, const TimerMoment& after,
                                      TimerProgress& progress) {
  std::vector<TimerCommand> out;
  // While held nothing else is looked at, and the pause is sent once however many passes the hold
  // lasts.
  if (after.held) {
    if (progress.run == TimerRun::Running && !progress.paused) {
      out.push_back({TimerCall::PauseGameTime});
      progress.paused = true;
    }
    return out;
  }
  if (progress.paused) {
    out.push_back({TimerCall::UnpauseGameTime});
    progress.paused = false;
  }
  // A play pass counts the round on; a menu pass or a retry from a round's
  // end sets the count to 0 and runs none.
  const bool played =
      after.roundPasses > 0 && (after.roundPasses != before.roundPasses || after.retried);
  // A retry during pass 1 leaves the count at 1 on both sides, which is why `retried` also counts
  // as played.
  if (played && after.roundPasses == 1) {
    ResetRun(progress, out);
    if (!progress.gameTimeReady) {
      out.push_back({TimerCall::InitGameTime});
      progress.gameTimeReady = true;
    }
    out.push_back({TimerCall::StartTimer});
    progress.run = TimerRun::Running;
    progress.splits = 0;
  }
  if (played && progress.run == TimerRun::Running) {
    out.push_back({TimerCall::SetGameTime, after.roundPasses});
    if (after.landedOn > 0) SplitUpTo(after.landedOn, progress, out);
    if (after.scene == Scene::Cleared) {
      SplitUpTo(kTimerSplits, progress, out);
      progress.run = TimerRun::Ended;
    }
  }
  // Scene::Cleared is left out, so a finished run keeps its time until the menu, a game over or a
  // new round.
  if (after.scene == Scene::GameOver || after.scene == Scene::Menu) ResetRun(progress, out);
  return out;
}

}  // namespace sr
