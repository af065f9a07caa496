// The timer's link against a small server in the test: lines arrive in
// order, a server that never reads costs bounded memory, one that goes away
// is found again, and none at all costs one line on standard error.
#include "kit/net/line_link.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/bounded_wait.h"
#include "tests/support/fake_timer_server.h"

namespace kit {
namespace {

using sr::testing::EventuallyTrue;
using sr::testing::FakeTimerServer;

// The link's lines about itself, kept as its thread says them.
class LogLines {
 public:
  std::function<void(const std::string&)> Sink() {
    return [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    };
  }
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

LineLinkOptions Options(std::string host, std::uint16_t port, LogLines& log) {
  LineLinkOptions options;
  options.host = std::move(host);
  options.port = port;
  options.log = log.Sink();
  options.firstRetryMs = 10;
  options.lastRetryMs = 40;
  options.steadyMs = 50;
  return options;
}

TEST(LineLink, DeliversLinesInOrderToANumericAddressAndAHostName) {
  for (const char* host : {"127.0.0.1", "localhost"}) {
    FakeTimerServer server;
    LogLines log;
    LineLink link(Options(host, server.port(), log));
    ASSERT_TRUE(EventuallyTrue([&] { return link.Connections() == 1; })) << host;
    link.Send("initgametime");
    link.Send("starttimer");
    link.Send("setgametime 0:00:00.01", true);
    link.Send("split");
    ASSERT_TRUE(server.WaitForLines(4)) << host;
    EXPECT_EQ(server.lines(), (std::vector<std::string>{"initgametime", "starttimer",
                                                        "setgametime 0:00:00.01", "split"}))
        << host;
    EXPECT_EQ(log.lines(), std::vector<std::string>{}) << host;
  }
}

// GAME CLEAR's split, sent as the game ends, still reaches the timer.
TEST(LineLink, SendsWhatWaitsAsItStops) {
  FakeTimerServer server;
  LogLines log;
  {
    LineLink link(Options("127.0.0.1", server.port(), log));
    ASSERT_TRUE(EventuallyTrue([&] { return link.Connections() == 1; }));
    link.Send("setgametime 0:00:41.63", true);
    link.Send("split");
  }
  ASSERT_TRUE(server.WaitForLines(2));
  EXPECT_EQ(server.lines(), (std::vector<std::string>{"setgametime 0:00:41.63", "split"}));
}

// The game's passes go on while the server takes the connection and reads
// nothing: what waits stays within the queue, the rest is dropped.
TEST(LineLink, StaysBoundedWhenTheServerNeverReads) {
  FakeTimerServer server(/*reads=*/false);
  LogLines log;
  LineLinkOptions options = Options("127.0.0.1", server.port(), log);
  options.queuedLines = 16;
  LineLink link(std::move(options));
  ASSERT_TRUE(EventuallyTrue([&] { return link.Connections() == 1; }));
  // 40 MB of lines: more than the system's buffers on both ends hold.
  const std::string line(38, 'x');
  std::size_t mostWaiting = 0;
  for (int pass = 0; pass < 1'000'000; ++pass) {
    link.Send(line, pass % 2 == 0);
    if (pass % 1000 == 0) mostWaiting = std::max(mostWaiting, link.Waiting());
  }
  EXPECT_LE(mostWaiting, 16u);
  EXPECT_LE(link.Waiting(), 16u);
  EXPECT_GT(link.Dropped(), 0u);
  EXPECT_EQ(link.Connections(), 1u);
  EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST(LineLink, ConnectsAgainWhenTheServerClosesAndSaysSoOnce) {
  FakeTimerServer server;
  LogLines log;
  LineLink link(Options("127.0.0.1", server.port(), log));
  ASSERT_TRUE(EventuallyTrue([&] { return link.Connections() == 1; }));
  link.Send("starttimer");
  ASSERT_TRUE(server.WaitForLines(1));
  server.CloseConnection();
  ASSERT_TRUE(EventuallyTrue([&] { return link.Connections() == 2; }));
  link.Send("split");
  ASSERT_TRUE(server.WaitForLines(2));
  EXPECT_EQ(server.lines(), (std::vector<std::string>{"starttimer", "split"}));
  ASSERT_TRUE(EventuallyTrue([&] { return log.lines().size() >= 2; }));
  const std::vector<std::string> said = log.lines();
  ASSERT_EQ(said.size(), 2u);
  const std::string name = "timer link to 127.0.0.1:" + std::to_string(server.port());
  EXPECT_TRUE(said[0].starts_with(name + " is down (")) << said[0];
  EXPECT_TRUE(said[0].ends_with("); trying again in the background")) << said[0];
  EXPECT_EQ(said[1], name + " is back");
}

// A server that takes every connection and closes it at once: each counts
// as a failed try, so the waits grow to the last as with no server at all,
// and the link says one line, not two for every connection.
TEST(LineLink, AServerThatClosesAtOnceNeitherResetsTheWaitsNorFloodsTheLog) {
  std::uint16_t port = 0;
  const sr::testing::ServerSocket listener = sr::testing::ListenOnLoopback(port);
  std::atomic<bool> stop{false};
  std::thread server([&] {
    while (!stop) {
      if (!sr::testing::ReadableSoon(listener)) continue;
      const sr::testing::ServerSocket accepted = accept(listener, nullptr, nullptr);
      if (accepted != sr::testing::kNoServerSocket) sr::testing::CloseServerSocket(accepted);
    }
  });
  LogLines log;
  LineLinkOptions options = Options("127.0.0.1", port, log);
  options.steadyMs = 60'000;  // no connection here lasts
  {
    LineLink link(std::move(options));
    ASSERT_TRUE(EventuallyTrue([&] { return link.Connections() >= 6; }));
    EXPECT_EQ(link.RetryWaitMs(), 40);
    const std::vector<std::string> said = log.lines();
    ASSERT_EQ(said.size(), 1u) << said.back();
    EXPECT_TRUE(
        said[0].starts_with("timer link to 127.0.0.1:" + std::to_string(port) + " is down ("))
        << said[0];
  }
  stop = true;
  server.join();
  sr::testing::CloseServerSocket(listener);
}

// Nobody listens: one line, however many tries follow, and every line sent
// is dropped at once.
TEST(LineLink, WithNoServerSaysOneLineAndDropsWhatIsSent) {
  LogLines log;
  const std::uint16_t port = sr::testing::FreePort();
  LineLink link(Options("127.0.0.1", port, log));
  for (int pass = 0; pass < 100; ++pass) link.Send("setgametime 0:00:00.01", true);
  ASSERT_TRUE(EventuallyTrue([&] { return link.Attempts() >= 4; }));
  EXPECT_EQ(link.Connections(), 0u);
  EXPECT_EQ(link.Dropped(), 100u);
  const std::vector<std::string> said = log.lines();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_TRUE(said[0].starts_with("timer link to 127.0.0.1:" + std::to_string(port) + " is down ("))
      << said[0];
}

}  // namespace
}  // namespace kit
