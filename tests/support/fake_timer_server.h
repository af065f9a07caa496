// A timer's server for the link's tests, on 127.0.0.1 at a port the system
// picks: it takes one connection at a time and keeps the lines it reads, or
// takes connections and never reads. Every wait is bounded, and the server
// stops with the test.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sr::testing {

// Far beyond what any wait here takes on a busy machine.
inline constexpr auto kGenerousWait = std::chrono::seconds(30);

#ifdef _WIN32
using ServerSocket = SOCKET;
inline constexpr ServerSocket kNoServerSocket = INVALID_SOCKET;
inline void CloseServerSocket(ServerSocket socket) { closesocket(socket); }
// Winsock is started once for the test program and left running.
inline void StartSockets() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  (void)started;
}
#else
using ServerSocket = int;
inline constexpr ServerSocket kNoServerSocket = -1;
inline void CloseServerSocket(ServerSocket socket) { close(socket); }
inline void StartSockets() {}
#endif

// True when the socket has something to read (or a connection to accept)
// within 20 ms.
inline bool ReadableSoon(ServerSocket socket) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(socket, &readable);
  timeval wait{0, 20000};
  return select(static_cast<int>(socket) + 1, &readable, nullptr, nullptr, &wait) > 0;
}

// A listening socket on 127.0.0.1 at a port the system picks, and the port.
inline ServerSocket ListenOnLoopback(std::uint16_t& port) {
  StartSockets();
  const ServerSocket listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener, 4);
  socklen_t size = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  port = ntohs(address.sin_port);
  return listener;
}

// A port nothing listens on: one the system gave out and took back.
inline std::uint16_t FreePort() {
  std::uint16_t port = 0;
  CloseServerSocket(ListenOnLoopback(port));
  return port;
}

class FakeTimerServer {
 public:
  explicit FakeTimerServer(bool reads = true) : reads_(reads) {
    listener_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
  }

  ~FakeTimerServer() {
    stop_ = true;
    thread_.join();
    CloseServerSocket(listener_);
  }

  std::uint16_t port() const { return port_; }

  // Waits until `count` lines have come in; false when they never do.
  bool WaitForLines(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kGenerousWait, [&] { return lines_.size() >= count; });
  }
  // Waits until the lines so far satisfy done.
  template <typename Done>
  bool WaitUntil(Done done) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kGenerousWait, [&] { return done(lines_); });
  }
  bool WaitForConnections(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kGenerousWait, [&] { return connections_ >= count; });
  }

  // Ends the connection under way, as a timer that quits does.
  void CloseConnection() { closeNow_ = true; }

  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  void Serve() {
    ServerSocket client = kNoServerSocket;
    std::string partial;
    while (!stop_) {
      if (client != kNoServerSocket && closeNow_.exchange(false)) {
        CloseServerSocket(client);
        client = kNoServerSocket;
      }
      // A server that never reads only ever looks for connections.
      const bool reading = client != kNoServerSocket && reads_;
      if (!ReadableSoon(reading ? client : listener_)) continue;
      if (!reading) {
        const ServerSocket accepted = accept(listener_, nullptr, nullptr);
        if (client != kNoServerSocket) CloseServerSocket(client);
        client = accepted;
        std::lock_guard lock(mutex_);
        ++connections_;
        changed_.notify_all();
        continue;
      }
      char buffer[4096];
      const auto got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) {
        CloseServerSocket(client);
        client = kNoServerSocket;
        continue;
      }
      partial.append(buffer, static_cast<std::size_t>(got));
      std::lock_guard lock(mutex_);
      for (std::size_t end; (end = partial.find("\r\n")) != std::string::npos;) {
        lines_.push_back(partial.substr(0, end));
        partial.erase(0, end + 2);
      }
      changed_.notify_all();
    }
    if (client != kNoServerSocket) CloseServerSocket(client);
  }

  const bool reads_;
  ServerSocket listener_ = kNoServerSocket;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> closeNow_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  int connections_ = 0;
};

}  // namespace sr::testing
