#include "kit/net/line_link.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "kit/net/socket_calls.h"

namespace kit {

namespace {

// How long one address may take to accept a connection.
constexpr int kConnectTimeoutMs = 3000;
// While idle the thread looks this often whether the server has gone.
constexpr auto kIdleLook = std::chrono::milliseconds(100);
constexpr int kWriteWaitMs = 100;
// The destructor waits this long for a thread stuck in a host lookup.
constexpr auto kStopWait = std::chrono::seconds(2);

struct QueuedLine {
  std::string text;
  bool replaceable = false;
};

}  // namespace

struct LineLink::Shared {
  explicit Shared(LineLinkOptions given) : options(std::move(given)) {}

  const LineLinkOptions options;
  std::atomic<bool> stop{false};
  std::atomic<std::uint64_t> connections{0};
  std::atomic<std::uint64_t> attempts{0};
  std::atomic<std::uint64_t> dropped{0};
  std::atomic<int> retryMs{0};  // the wait after the next failed try

  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<QueuedLine> queue;  // guarded by mutex
  bool up = false;               // guarded by mutex
  bool finished = false;         // guarded by mutex

  std::string Name() const {
    const bool v6 = options.host.find(':') != std::string::npos;
    return (v6 ? "[" + options.host + "]" : options.host) + ":" + std::to_string(options.port);
  }

  void Say(const std::string& line) {
    if (!stop.load() && options.log) options.log(line);
  }

  // Waits for stop, at most ms; true when stopped.
  bool Rest(int ms) {
    std::unique_lock lock(mutex);
    return wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop.load(); });
  }

  void SetUp(bool now) {
    std::lock_guard lock(mutex);
    up = now;
    if (!now) {
      dropped += queue.size();
      queue.clear();
    }
  }

  // Writes queued lines until the connection fails (its reason) or stop
  // ("", after a last try at what waits). steady runs once, when the
  // connection has lasted options.steadyMs.
  std::string Serve(std::intptr_t socket, const std::function<void()>& steady) {
    std::string pending;
    std::string error;
    const auto steadyAt =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options.steadyMs);
    bool wasSteady = false;
    while (!stop.load()) {
      if (!wasSteady && std::chrono::steady_clock::now() >= steadyAt) {
        wasSteady = true;
        steady();
      }
      if (pending.empty()) {
        std::unique_lock lock(mutex);
        wake.wait_for(lock, kIdleLook, [this] { return stop.load() || !queue.empty(); });
        for (const QueuedLine& line : queue) pending += line.text + "\r\n";
        queue.clear();
      }
      if (!pending.empty()) {
        const long sent = net::SendSome(socket, pending.data(), pending.size(), error);
        if (sent < 0) return error;
        pending.erase(0, static_cast<std::size_t>(sent));
        if (sent == 0 && net::WaitReady(socket, true, kWriteWaitMs).failed) {
          net::DrainIncoming(socket, error);
          return error.empty() ? "the connection failed" : error;
        }
      }
      // The timer answers nothing the game asks; reading tells when it has
      // gone.
      if (net::WaitReady(socket, false, 0).readable && !net::DrainIncoming(socket, error)) {
        return error;
      }
    }
    // The game is ending: what it said last (GAME CLEAR's split) gets one
    // more try, without waiting.
    std::lock_guard lock(mutex);
    for (const QueuedLine& line : queue) pending += line.text + "\r\n";
    queue.clear();
    if (!pending.empty()) net::SendSome(socket, pending.data(), pending.size(), error);
    return {};
  }

  void Run() {
    [[maybe_unused]] const net::SocketLibrary library;  // Winsock open while the link runs
    retryMs = options.firstRetryMs;
    bool saidDown = false;
    while (!stop.load()) {
      const net::Dialled dialled = net::Dial(options.host, options.port, kConnectTimeoutMs, stop);
      ++attempts;
      if (dialled.socket == net::kNoSocket) {
        if (!saidDown) {
          Say("timer link to " + Name() + " is down (" + dialled.error +
              "); trying again in the background");
          saidDown = true;
        }
        if (Rest(retryMs)) break;
        retryMs = std::min(retryMs * 2, options.lastRetryMs);
        continue;
      }
      // Up before counted: a line sent once the count has grown is taken.
      SetUp(true);
      ++connections;
      // Only a connection that lasts counts as the link being back: one the
      // server closes at once is one more failed try, so the waits keep
      // growing and nothing more is said.
      bool steady = false;
      const std::string why = Serve(dialled.socket, [&] {
        steady = true;
        if (saidDown) Say("timer link to " + Name() + " is back");
        saidDown = false;
        retryMs = options.firstRetryMs;
      });
      SetUp(false);
      net::CloseSocket(dialled.socket);
      if (stop.load()) break;
      if (!saidDown) {
        Say("timer link to " + Name() + " is down (" + why + "); trying again in the background");
        saidDown = true;
      }
      if (Rest(retryMs)) break;
      if (!steady) retryMs = std::min(retryMs * 2, options.lastRetryMs);
    }
    std::lock_guard lock(mutex);
    finished = true;
    wake.notify_all();
  }
};

LineLink::LineLink(LineLinkOptions options)
    : shared_(std::make_shared<Shared>(std::move(options))) {
  thread_ = std::thread([shared = shared_] { shared->Run(); });
}

LineLink::~LineLink() {
  std::unique_lock lock(shared_->mutex);
  shared_->stop = true;
  shared_->wake.notify_all();
  const bool finished =
      shared_->wake.wait_for(lock, kStopWait, [this] { return shared_->finished; });
  lock.unlock();
  if (finished) {
    thread_.join();
  } else {
    // The thread holds its own share of the state: one still stuck in a
    // host lookup ends on its own without harm, and says nothing more.
    thread_.detach();
  }
}

void LineLink::Send(std::string_view line, bool replaceable) {
  Shared& shared = *shared_;
  std::lock_guard lock(shared.mutex);
  if (!shared.up) {
    ++shared.dropped;
    return;
  }
  if (replaceable && !shared.queue.empty() && shared.queue.back().replaceable) {
    shared.queue.back().text.assign(line);
    return;
  }
  if (shared.queue.size() >= shared.options.queuedLines) {
    ++shared.dropped;
    return;
  }
  shared.queue.push_back({std::string(line), replaceable});
  shared.wake.notify_all();
}

std::uint64_t LineLink::Connections() const { return shared_->connections.load(); }
std::uint64_t LineLink::Attempts() const { return shared_->attempts.load(); }
std::uint64_t LineLink::Dropped() const { return shared_->dropped.load(); }
int LineLink::RetryWaitMs() const { return shared_->retryMs.load(); }

std::size_t LineLink::Waiting() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->queue.size();
}

}  // namespace kit
