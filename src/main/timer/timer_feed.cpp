/*
 * Derives the timer's lines from the difference between last_ and the moment after the pass.
 */
#include "main/timer/timer_feed.h"

namespace sr {

void TimerFeed::BeforePass(Game& game) {
  if (next_ != nullptr) next_->BeforePass(game);
}

bool TimerFeed::AfterPass(const Game& game) {
  // Done before TimerEvents gets progress_, so this pass's commands already suit the new
  // connection.
  if (const std::uint64_t connection = outlet_.Connection(); connection != connection_) {
    connection_ = connection;
    progress_.gameTimeReady = false;
  }
  const TimerMoment now = TimerMomentOf(game);
  for (const TimerCommand& command : TimerEvents(last_, now, progress_)) {
    outlet_.Send(TimerCommandLine(command), command.call == TimerCall::SetGameTime);
  }
  last_ = now;
  return next_ == nullptr || next_->AfterPass(game);
}

}  // namespace sr
