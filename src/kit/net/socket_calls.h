// The few socket calls the timer link makes, on POSIX sockets or on
// Winsock: a connection made without blocking the caller for long, sends
// that never wait, and a short wait for a socket to be ready. A socket is a
// plain number here, so that no system header leaks into the link.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kit::net {

inline constexpr std::intptr_t kNoSocket = -1;

// Winsock wants starting and ending around its use; nothing on POSIX.
class SocketLibrary {
 public:
#ifdef _WIN32
  SocketLibrary();
  ~SocketLibrary();
#else
  SocketLibrary() = default;
  ~SocketLibrary() = default;
#endif
  SocketLibrary(const SocketLibrary&) = delete;
  SocketLibrary& operator=(const SocketLibrary&) = delete;

#ifdef _WIN32

 private:
  bool started_ = false;
#endif
};

struct Dialled {
  std::intptr_t socket = kNoSocket;
  std::string error;  // why not, when there is no socket
};

// A non-blocking TCP connection to host:port (a name is looked up here, so
// call this off the game's pass), trying each address the name has. Gives
// up on an address after timeoutMs, and at once when stop is set.
Dialled Dial(const std::string& host, std::uint16_t port, int timeoutMs,
             const std::atomic<bool>& stop);

// Bytes taken by the system (> 0), 0 when it takes none now, -1 with error
// set when the connection has failed. Never raises SIGPIPE.
long SendSome(std::intptr_t socket, const char* data, std::size_t size, std::string& error);

struct Readiness {
  bool readable = false;  // data, or the other side closed
  bool writable = false;
  bool failed = false;
};

// Waits up to timeoutMs (0: just looks) for the socket to become readable,
// or writable as well when asked.
Readiness WaitReady(std::intptr_t socket, bool wantWrite, int timeoutMs);

// Reads and throws away what the other side sent; false, with error set,
// when it has closed the connection or the connection has failed.
bool DrainIncoming(std::intptr_t socket, std::string& error);

void CloseSocket(std::intptr_t socket);

}  // namespace kit::net
