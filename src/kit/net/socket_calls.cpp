/*
 * Looks up a host, connects to it and moves bytes over the connection, on POSIX sockets or on
 * Winsock. The platform differences sit mostly in the small helpers at the top, so the connecting
 * and error handling below are written once. Dial hands each address found to DialAddress, which
 * makes the socket non-blocking before connecting; SendSome and DrainIncoming rely on that to
 * return instead of waiting. Error codes are read straight after the call that failed, because a
 * later call may overwrite them.
 */
#include "kit/net/socket_calls.h"

#include <algorithm>
#include <system_error>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace kit::net {
namespace {

// A wait for a connection looks at the stop flag this often.
constexpr int kStopCheckMs = 50;

#ifdef _WIN32
using Native = SOCKET;
int LastError() { return WSAGetLastError(); }
bool WouldBlock(int error) { return error == WSAEWOULDBLOCK; }
// Winsock reports a connection that has merely started as WSAEWOULDBLOCK, where POSIX says
// EINPROGRESS.
bool ConnectPending(int error) { return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS; }
bool Interrupted(int error) { return error == WSAEINTR; }
constexpr int kSendFlags = 0;
Native NativeOf(std::intptr_t socket) { return static_cast<Native>(socket); }
bool MakeNonBlocking(Native socket) {
  u_long on = 1;
  return ioctlsocket(socket, FIONBIO, &on) == 0;
}
#else
using Native = int;
int LastError() { return errno; }
bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }
bool ConnectPending(int error) { return error == EINPROGRESS; }
bool Interrupted(int error) { return error == EINTR; }
// A timer that closed its end must cost an error here, not the game.
constexpr int kSendFlags = MSG_NOSIGNAL;
Native NativeOf(std::intptr_t socket) { return static_cast<Native>(socket); }
bool MakeNonBlocking(Native socket) {
  // The present flags are read first so that adding O_NONBLOCK keeps the others.
  const int flags = fcntl(socket, F_GETFL, 0);
  return flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}
#endif

std::string ErrorText(int error) { return std::system_category().message(error); }

// On POSIX getaddrinfo returns codes of its own, which are not errno values; on Winsock they are
// ordinary system errors.
std::string LookupErrorText(int error) {
#ifdef _WIN32
  return ErrorText(error);
#else
  return gai_strerror(error);
#endif
}

// The error a non-blocking connection ended with; 0 when it is made.
int ConnectionError(Native socket) {
  int error = 0;
  socklen_t size = sizeof error;
  // Reading SO_ERROR also clears it, so the value has to be kept from this one call. If the query
  // itself fails, its own error is returned, so that the failure is not taken for a connection.
  if (getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0) {
    return LastError();
  }
  return error;
}

// Connects one address, waiting in short steps so that stop is seen.
Dialled DialAddress(const addrinfo& address, int timeoutMs, const std::atomic<bool>& stop) {
  const Native socket = ::socket(address.ai_family, address.ai_socktype, address.ai_protocol);
#ifdef _WIN32
  if (socket == INVALID_SOCKET) return {kNoSocket, ErrorText(LastError())};
#else
  if (socket < 0) return {kNoSocket, ErrorText(LastError())};
#endif
  const auto handle = static_cast<std::intptr_t>(socket);
  if (!MakeNonBlocking(socket)) {
    // The text is made before CloseSocket, which may change the last error.
    const std::string error = ErrorText(LastError());
    CloseSocket(handle);
    return {kNoSocket, error};
  }
  // Lines are small and each should leave at once.
  int on = 1;
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
  if (connect(socket, address.ai_addr, static_cast<socklen_t>(address.ai_addrlen)) != 0) {
    const int error = LastError();
    if (!ConnectPending(error)) {
      CloseSocket(handle);
      return {kNoSocket, ErrorText(error)};
    }
    // Time is counted in steps of kStopCheckMs: with a timeout of 120 the loop waits at 0, 50 and
    // 100 and gives up at 150. A timeout of 0 gives up before the first wait.
    for (int waited = 0;; waited += kStopCheckMs) {
      if (stop.load() || waited >= timeoutMs) {
        CloseSocket(handle);
        return {kNoSocket, "no answer"};
      }
      const Readiness ready = WaitReady(handle, true, kStopCheckMs);
      if (ready.writable || ready.failed) break;
    }
    // Being writable only shows that the attempt has ended; a refused connection can look the
    // same, so the socket's own error decides.
    if (const int failed = ConnectionError(socket); failed != 0) {
      CloseSocket(handle);
      return {kNoSocket, ErrorText(failed)};
    }
  }
  return {handle, {}};
}

}  // namespace

#ifdef _WIN32
SocketLibrary::SocketLibrary() {
  WSADATA data;
  started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

SocketLibrary::~SocketLibrary() {
  // WSACleanup must pair with a WSAStartup that succeeded, so a failed start is not undone.
  if (started_) WSACleanup();
}
#endif

Dialled Dial(const std::string& host, std::uint16_t port, int timeoutMs,
             const std::atomic<bool>& stop) {
  addrinfo hints{};
  // Both IPv4 and IPv6 addresses are wanted; DialAddress takes the family from each entry.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* found = nullptr;
  const int lookup = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (lookup != 0) return {kNoSocket, "cannot find the host: " + LookupErrorText(lookup)};
  Dialled result{kNoSocket, "the host has no address"};
  for (const addrinfo* address = found; address != nullptr && !stop.load();
       address = address->ai_next) {
    // Each failure replaces the one before, so when no address answers the caller hears about the
    // last one tried.
    result = DialAddress(*address, timeoutMs, stop);
    if (result.socket != kNoSocket) break;
  }
  freeaddrinfo(found);
  return result;
}

long SendSome(std::intptr_t socket, const char* data, std::size_t size, std::string& error) {
  // The cap keeps the length within the int Winsock's send takes. Callers must send the rest
  // themselves: of 100000 bytes, one call takes 65536 at most.
  const std::size_t chunk = std::min<std::size_t>(size, 1 << 16);
  for (;;) {
#ifdef _WIN32
    const int sent = ::send(NativeOf(socket), data, static_cast<int>(chunk), kSendFlags);
#else
    const ssize_t sent = ::send(NativeOf(socket), data, chunk, kSendFlags);
#endif
    if (sent >= 0) return static_cast<long>(sent);
    const int failure = LastError();
    if (Interrupted(failure)) continue;
    if (WouldBlock(failure)) return 0;
    error = ErrorText(failure);
    return -1;
  }
}

Readiness WaitReady(std::intptr_t socket, bool wantWrite, int timeoutMs) {
  Readiness ready;
#ifdef _WIN32
  // select, not WSAPoll: older Windows never reports a failed connection
  // through WSAPoll.
  fd_set readable, writable, failed;
  FD_ZERO(&readable);
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  FD_SET(NativeOf(socket), &readable);
  if (wantWrite) FD_SET(NativeOf(socket), &writable);
  FD_SET(NativeOf(socket), &failed);
  // 1500 ms becomes 1 s and 500000 microseconds.
  timeval wait{timeoutMs / 1000, timeoutMs % 1000 * 1000};
  if (select(0, &readable, &writable, &failed, &wait) > 0) {
    ready.readable = FD_ISSET(NativeOf(socket), &readable) != 0;
    ready.writable = FD_ISSET(NativeOf(socket), &writable) != 0;
    ready.failed = FD_ISSET(NativeOf(socket), &failed) != 0;
  }
#else
  pollfd entry{NativeOf(socket), static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0};
  if (poll(&entry, 1, timeoutMs) > 0) {
    // POLLHUP counts as readable so that the caller goes on to read and learns there that the
    // connection ended. poll reports it, and the error flags, without being asked.
    ready.readable = (entry.revents & (POLLIN | POLLHUP)) != 0;
    ready.writable = (entry.revents & POLLOUT) != 0;
    ready.failed = (entry.revents & (POLLERR | POLLNVAL)) != 0;
  }
#endif
  return ready;
}

bool DrainIncoming(std::intptr_t socket, std::string& error) {
  char buffer[512];
  for (;;) {
    // Reads until the system has nothing more, which ends only because the socket is non-blocking;
    // on a blocking one this would hang once the data ran out.
    const auto got = ::recv(NativeOf(socket), buffer, sizeof buffer, 0);
    if (got > 0) continue;
    if (got == 0) {
      error = "the timer closed the connection";
      return false;
    }
    const int failure = LastError();
    if (Interrupted(failure)) continue;
    if (WouldBlock(failure)) return true;
    error = ErrorText(failure);
    return false;
  }
}

void CloseSocket(std::intptr_t socket) {
  // Accepts kNoSocket, so a caller may close without checking first.
  if (socket == kNoSocket) return;
#ifdef _WIN32
  closesocket(NativeOf(socket));
#else
  close(NativeOf(socket));
#endif
}

}  // namespace kit::net
