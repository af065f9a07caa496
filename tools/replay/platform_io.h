// Between platform_io.cpp, which holds what both systems share (the stop
// request and the read and write loops), and the platform files, which hold
// the one system call each loop makes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace replay::platform {

// platform_io.cpp
std::string ErrnoText();
// True, with why = "interrupted", once a stop signal came.
bool StopRequested(std::string& why);
// The handler CatchStopSignals installs.
void OnStopSignal(int signal);

// platform_posix.cpp or platform_windows.cpp: one read or write of the
// system, as many bytes as it took, or -1 with errno set.
long ReadOnce(int fd, char* buffer, std::size_t size);
long WriteOnce(int fd, std::string_view bytes);

}  // namespace replay::platform
