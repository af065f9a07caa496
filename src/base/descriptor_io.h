// The loops around the system's reads and writes (system.h), one for the
// game and its tools alike: a call that a signal interrupts (EINTR) is made
// again, and a short write goes on with the rest. A program that catches
// stop signals (CatchStopSignals) may have a loop end once one came.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// Whether a loop ends once a stop signal came, with why = "interrupted".
enum class StopSignals { Ignored, Heeded };

// Every byte, or false.
bool WriteAll(int fd, std::string_view bytes, std::string& why,
              StopSignals stop = StopSignals::Ignored);

// Up to size bytes; got = 0 at the end.
bool ReadSome(int fd, char* buffer, std::size_t size, std::size_t& got, std::string& why,
              StopSignals stop = StopSignals::Ignored);

// 0, or the signal that asked the program to stop.
int StopSignal();
// True, with why = "interrupted", once a stop signal came.
bool StopRequested(std::string& why);
// The handler CatchStopSignals installs.
void NoteStopSignal(int signal);

// The system's word for errno, as every "why" says it.
std::string ErrnoText();

}  // namespace base
