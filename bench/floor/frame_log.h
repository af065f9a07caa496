// The game's frame log, written the same way so that the window benchmarks
// read both programs alike: when SCROLL_RUNNER_FRAME_LOG names a file, a
// header with the program's start in wall-clock microseconds, then one line
// per present, in microseconds since that start.
#pragma once

#include <chrono>
#include <cstdio>

namespace floor_program {

class FrameLog {
 public:
  using Clock = std::chrono::steady_clock;

  FrameLog() = default;
  ~FrameLog() { Close(); }
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  void Open(Clock::time_point start);
  void Present(Clock::time_point when);
  void Close();

 private:
  std::FILE* file_ = nullptr;
  Clock::time_point start_{};
  long long presents_ = 0;
};

}  // namespace floor_program
