/*
 * Repeats single reads and writes on a descriptor until they succeed or fail for good, and hands
 * errors back as text. The signal handler only stores a number; the loops look at it before each
 * attempt, and only for callers that pass Heeded.
 */
#include "base/descriptor_io.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include "base/system.h"

namespace base {
namespace {

// A type that a signal handler may write; 0 means that no signal came.
volatile std::sig_atomic_t stopSignal = 0;

bool Stopped(StopSignals stop, std::string& why) {
  return stop == StopSignals::Heeded && StopRequested(why);
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes, std::string& why, StopSignals stop) {
  while (!bytes.empty()) {
    if (Stopped(stop, why)) return false;
    const long n = WriteOnce(fd, bytes);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes 0 bytes is reported as EIO, since repeating it might never end.
    if (n <= 0) {
      why = n < 0 ? ErrnoText() : std::strerror(EIO);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A signal that interrupts a call is looked at before trying again.
bool ReadSome(int fd, char* buffer, std::size_t size, std::size_t& got, std::string& why,
              StopSignals stop) {
  for (;;) {
    if (Stopped(stop, why)) return false;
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

int StopSignal() { return stopSignal; }

bool StopRequested(std::string& why) {
  if (stopSignal == 0) return false;
  why = "interrupted";
  return true;
}

void NoteStopSignal(int signal) { stopSignal = signal; }

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace base
