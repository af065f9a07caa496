// The opt-in log of presents that the window benchmark reads: when
// SCROLL_RUNNER_FRAME_LOG names a file, a header line with the kit's start
// in wall-clock microseconds, then one line per pass, when its picture is
// first presented, in microseconds since that start. Without the variable
// nothing is written.
#pragma once

#include <chrono>
#include <cstdio>

namespace kit {

class FrameLog {
 public:
  using Clock = std::chrono::steady_clock;

  FrameLog() = default;
  ~FrameLog() { Close(); }
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // Opens (appends to) the file the variable names, if any; says on stderr
  // when it cannot, and the game plays on without the log.
  void Open(Clock::time_point kitStart);
  void Present(Clock::time_point when);
  void Close();

 private:
  std::FILE* file_ = nullptr;
  Clock::time_point start_{};
  int lines_ = 0;
};

}  // namespace kit
