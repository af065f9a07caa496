/*
 * Appends present times to the file the environment names; a null file_ means logging is off, and
 * Present then does nothing. Times come from the steady clock, so setting the wall clock during a
 * run does not shift them.
 */
#include "bench/floor/frame_log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace floor_program {
namespace {

// A flush a second keeps the log usable when the program is killed.
constexpr int kFlushLines = 60;

long long Micros(std::chrono::steady_clock::duration span) {
  return static_cast<long long>(
      std::chrono::duration_cast<std::chrono::microseconds>(span).count());
}

}  // namespace

void FrameLog::Open(Clock::time_point start) {
  Close();
  const char* path = std::getenv("SCROLL_RUNNER_FRAME_LOG");
  if (path == nullptr || *path == '\0') return;
  file_ = std::fopen(path, "a");
  if (file_ == nullptr) {
    // Copied at once, since later library calls may change errno.
    const int error = errno;
    std::fprintf(stderr, "scroll-runner-floor: cannot open the frame log %s: %s\n", path,
                 std::strerror(error));
    return;
  }
  start_ = start;
  // The wall clock is read only now, so the time since `start` is taken off: 5 ms after it, the
  // header gets now less 5 ms.
  const auto wallStart = std::chrono::system_clock::now() - (Clock::now() - start);
  std::fprintf(file_,
               "# kit started at %lld us since the epoch; one line per pass shown, us since "
               "then; key US PRESENT down|up for each key\n",
               Micros(wallStart.time_since_epoch()));
}

void FrameLog::Present(Clock::time_point when) {
  if (file_ == nullptr) return;
  std::fprintf(file_, "%lld\n", Micros(when - start_));
  if (++presents_ % kFlushLines == 0) std::fflush(file_);
}

void FrameLog::Close() {
  // fclose writes out what is still buffered, so lines can be lost even here.
  if (file_ != nullptr && std::fclose(file_) != 0) {
    std::fprintf(stderr, "scroll-runner-floor: the frame log did not close whole\n");
  }
  file_ = nullptr;
  presents_ = 0;
}

}  // namespace floor_program
