// A timer's server for the link's tests, on 127.0.0.1 at a port the system
// picks: it takes one connection at a time and keeps the lines it reads, or
// takes connections and never reads. Every wait is bounded, and the server
// stops with the test.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A port nothing listens on: one the system gave out and took back.
inline std::uint16_t FreePort() {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  close(listener);
  return ntohs(address.sin_port);
}

class FakeTimerServer {
 public:
  explicit FakeTimerServer(bool reads = true) : reads_(reads) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 4);
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~FakeTimerServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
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
    int client = -1;
    std::string partial;
    while (!stop_) {
      if (client >= 0 && closeNow_.exchange(false)) {
        close(client);
        client = -1;
      }
      pollfd entry{client >= 0 ? client : listener_, POLLIN, 0};
      if (client >= 0 && !reads_) entry.fd = listener_;
      if (poll(&entry, 1, 20) <= 0) continue;
      if (entry.fd == listener_) {
        const int accepted = accept(listener_, nullptr, nullptr);
        if (client >= 0 && reads_) close(client);
        client = accepted;
        std::lock_guard lock(mutex_);
        ++connections_;
        changed_.notify_all();
        continue;
      }
      char buffer[4096];
      const ssize_t got = read(client, buffer, sizeof buffer);
      if (got <= 0) {
        close(client);
        client = -1;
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
    if (client >= 0) close(client);
  }

  const bool reads_;
  int listener_ = -1;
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
