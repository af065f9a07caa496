#include "kit/sdl/frame_log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/log_line.h"
#include "base/printable_text.h"

namespace kit {
namespace {

// Flushing every line would cost a write per pass; once a second still
// leaves a usable log when the game is killed.
constexpr int kFlushLines = 60;

}  // namespace

void FrameLog::Open(Clock::time_point kitStart) {
  Close();
  const char* path = std::getenv("SCROLL_RUNNER_FRAME_LOG");
  if (path == nullptr || *path == '\0') return;
  file_ = std::fopen(path, "a");
  if (file_ == nullptr) {
    const int error = errno;
    base::LogLine("cannot open the frame log " + base::Printable(path) + ": " +
                  std::strerror(error));
    return;
  }
  start_ = kitStart;
  // The wall-clock start lets a benchmark measure from process launch to the
  // first present; the lines after it are steady-clock offsets.
  const auto sinceStart = Clock::now() - kitStart;
  const auto wallStart = std::chrono::system_clock::now() - sinceStart;
  const auto wallMicros =
      std::chrono::duration_cast<std::chrono::microseconds>(wallStart.time_since_epoch());
  std::fprintf(file_,
               "# kit started at %lld us since the epoch; one line per pass shown, us since "
               "then; key US PRESENT down|up for each key\n",
               static_cast<long long>(wallMicros.count()));
}

void FrameLog::Present(Clock::time_point when) {
  if (file_ == nullptr) return;
  std::fprintf(file_, "%lld\n", MicrosSinceStart(when));
  if (++presents_ % kFlushLines == 0) std::fflush(file_);
}

void FrameLog::Key(std::uint32_t stamp, std::uint32_t now, bool down) {
  if (file_ == nullptr) return;
  const std::chrono::milliseconds age(now - stamp);  // wraps as SDL's count does
  std::fprintf(file_, "key %lld %lld %s\n", MicrosSinceStart(Clock::now() - age), presents_ + 1,
               down ? "down" : "up");
}

void FrameLog::Renderer(const std::string& text) {
  if (file_ == nullptr) return;
  std::fprintf(file_, "renderer %s\n", text.c_str());
  std::fflush(file_);
}

void FrameLog::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  presents_ = 0;
}

long long FrameLog::MicrosSinceStart(Clock::time_point when) const {
  return static_cast<long long>(
      std::chrono::duration_cast<std::chrono::microseconds>(when - start_).count());
}

}  // namespace kit
