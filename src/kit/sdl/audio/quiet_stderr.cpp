/*
 * Points the standard error descriptor at /dev/null for the object's lifetime, then restores it
 * from a saved duplicate.
 */
#include "kit/sdl/audio/quiet_stderr.h"

#include <cstdio>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kit {

// Windows' sound drivers print nothing; there the scope changes nothing.
#ifndef _WIN32
QuietStderr::QuietStderr() {
  // Text buffered before the scope must go out before the descriptor changes, or it would be lost.
  std::fflush(stderr);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ >= 0 && dup2(null, STDERR_FILENO) < 0) {
    close(saved_);
    saved_ = -1;
  }
  close(null);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  // Whatever was buffered inside the scope still goes to /dev/null.
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}
#else
QuietStderr::QuietStderr() = default;
QuietStderr::~QuietStderr() = default;
#endif

}  // namespace kit
