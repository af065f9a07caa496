// The opt-in log of presents that the window benchmark reads: when
// SCROLL_RUNNER_FRAME_LOG names a file, a header line with the kit's start
// in wall-clock microseconds, then one line per pass, when its picture is
// first presented, in microseconds since that start. Key lines between them,
// "key US PRESENT down|up", say when SDL took in a key (us since the start)
// and which present, counting from 1, first showed a pass that read it: the
// benchmark's input-to-present latency. A line "renderer ..." says, a second
// after the window opens and after each change of size or pacing, which
// renderer draws, how it paces, why, and what it costs. Without the variable
// nothing is written.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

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
  // A key went down or up, stamped STAMP by SDL's millisecond count, which
  // stands at NOW; the pass that reads it shows at the next present the log
  // writes.
  void Key(std::uint32_t stamp, std::uint32_t now, bool down);
  // A line of its own, "renderer " and the text.
  void Renderer(const std::string& text);
  void Close();

  bool On() const { return file_ != nullptr; }

 private:
  long long MicrosSinceStart(Clock::time_point when) const;

  std::FILE* file_ = nullptr;
  Clock::time_point start_{};
  long long presents_ = 0;
};

}  // namespace kit
