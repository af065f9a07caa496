/*
 * Holds the stop flag and the loops that turn single system calls into whole reads and writes. The
 * signal handler only sets the flag; the loops look at it before each call and give up with
 * "interrupted".
 */
#include "tools/replay/platform_io.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include "tools/replay/platform.h"

namespace replay::platform {
namespace {

constexpr char kInterrupted[] = "interrupted";

// The type a signal handler may write; 0 means no signal yet.
volatile std::sig_atomic_t stopSignal = 0;

}  // namespace

// Reads errno, so call it before anything else can change it.
std::string ErrnoText() { return std::strerror(errno); }

bool StopRequested(std::string& why) {
  if (stopSignal == 0) return false;
  why = kInterrupted;
  return true;
}

void OnStopSignal(int signal) { stopSignal = signal; }

int StopSignal() { return stopSignal; }

// A signal that interrupts a call (EINTR) is looked at before trying again.
bool ReadSome(int fd, char* buffer, std::size_t size, std::size_t& got, std::string& why) {
  for (;;) {
    if (StopRequested(why)) return false;
    const long n = ReadOnce(fd, buffer, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return true;
    }
    if (errno != EINTR) {
      why = ErrnoText();
      return false;
    }
  }
}

bool WriteAll(int fd, std::string_view bytes, std::string& why) {
  while (!bytes.empty()) {
    if (StopRequested(why)) return false;
    const long n = WriteOnce(fd, bytes);
    if (n < 0 && errno == EINTR) continue;
    // Taking 0 bytes while some are left counts as an I/O error, or the loop might never end.
    if (n <= 0) {
      why = n < 0 ? ErrnoText() : std::strerror(EIO);
      return false;
    }
    // After a short write, say 4 bytes of 10, the next round sends the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace replay::platform
