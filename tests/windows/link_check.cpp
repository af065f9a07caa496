// scroll-runner-link-check: the speedrun timer's link against a server in
// this program, on the system's own sockets, for the Wine test (which has
// no test framework on Windows): lines arrive in order, a server that
// closes is connected to again with one line down and one back, and with
// no server at all there is one line and every line sent is dropped.
// Prints what failed and exits 1, or "link check: ok" and exits 0.
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "kit/net/line_link.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/fake_timer_server.h"

namespace {

using sr::testing::EventuallyTrue;
using sr::testing::FakeTimerServer;

int failures = 0;

void Expect(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "link check: %s\n", what.c_str());
  ++failures;
}

struct Said {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::size_t Count() {
    std::lock_guard lock(mutex);
    return lines.size();
  }
};

kit::LineLinkOptions Options(std::uint16_t port, Said& said) {
  kit::LineLinkOptions options;
  options.host = "127.0.0.1";
  options.port = port;
  options.firstRetryMs = 10;
  options.lastRetryMs = 40;
  options.log = [&said](const std::string& line) {
    std::lock_guard lock(said.mutex);
    said.lines.push_back(line);
  };
  return options;
}

void LinesArriveAndTheLinkComesBack() {
  FakeTimerServer server;
  Said said;
  kit::LineLink link(Options(server.port(), said));
  Expect(EventuallyTrue([&] { return link.Connections() == 1; }), "no connection");
  link.Send("initgametime");
  link.Send("starttimer");
  Expect(server.WaitForLines(2), "the first lines never came");
  server.CloseConnection();
  Expect(EventuallyTrue([&] { return link.Connections() == 2; }), "no second connection");
  link.Send("split");
  Expect(server.WaitForLines(3), "the line after the new connection never came");
  Expect(server.lines() == std::vector<std::string>{"initgametime", "starttimer", "split"},
         "the lines came otherwise");
  Expect(EventuallyTrue([&] { return said.Count() >= 2; }), "no lines about the link");
  Expect(said.Count() == 2, "not one line down and one back");
}

void NoServer() {
  Said said;
  kit::LineLink link(Options(sr::testing::FreePort(), said));
  for (int pass = 0; pass < 100; ++pass) link.Send("setgametime 0:00:00.01", true);
  Expect(EventuallyTrue([&] { return link.Attempts() >= 4; }), "no tries to connect");
  Expect(link.Dropped() == 100, "lines were kept while the link was down");
  Expect(said.Count() == 1, "not one line for a link that never came up");
}

}  // namespace

int main() {
  LinesArriveAndTheLinkComesBack();
  NoServer();
  if (failures > 0) return 1;
  std::puts("link check: ok");
  return 0;
}
