// A TCP link that carries text lines to a server in the background, for the
// speedrun timer the game drives (main/timer). The game's pass only queues a line and
// never waits: a background thread connects, writes, notices when the
// server goes away and connects again, waiting a little longer each time
// (1 s, 2 s, 4 s, then every 5 s), however often a server accepts and
// closes at once. While the link is down lines are dropped, and the queue is
// small and bounded, so a server that accepts and never reads costs no more
// memory than the queue. The link says in one line when it goes down and in
// one when it is back, a connection that lasts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace kit {

struct LineLinkOptions {
  std::string host;
  std::uint16_t port = 0;
  // Receives the lines about the link going down and coming back, from the
  // link's own thread.
  std::function<void(const std::string&)> log;
  // Lines waiting to be written at most; a line beyond them is dropped.
  std::size_t queuedLines = 64;
  // The waits between tries, doubling from the first to the last.
  int firstRetryMs = 1000;
  int lastRetryMs = 5000;
  // A connection counts as the link being back once it has lasted this
  // long; the waits start again from the first only then.
  int steadyMs = 10000;
};

class LineLink {
 public:
  // Starts connecting at once, in the background.
  explicit LineLink(LineLinkOptions options);
  // Stops the thread; waits for it only briefly when it is stuck looking up
  // a host name.
  ~LineLink();
  LineLink(const LineLink&) = delete;
  LineLink& operator=(const LineLink&) = delete;

  // Queues one line, sent with "\r\n" after it; never waits. A replaceable
  // line takes the place of a replaceable one still waiting at the end of
  // the queue (a newer time for an older one).
  void Send(std::string_view line, bool replaceable = false);

  // How many connections were made so far.
  std::uint64_t Connections() const;
  // How many tries to connect ended, made or not.
  std::uint64_t Attempts() const;
  // Lines dropped so far: the link was down or the queue full.
  std::uint64_t Dropped() const;
  // How long the link waits after its next failed try.
  int RetryWaitMs() const;
  // Lines queued and not yet handed to the system.
  std::size_t Waiting() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace kit
