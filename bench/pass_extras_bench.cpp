// What the speedrun timer's link and the input display add to a pass of
// play on the recording kit (nothing kept), against the bare pass. The link
// is connected to a server in this program that reads everything.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "kit/net/line_link.h"
#include "main/timer/timer_feed.h"

namespace {

// Accepts one connection on 127.0.0.1 and reads until stopped.
class ReadingServer {
 public:
  ReadingServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      int client = -1;
      while (!stop_ && client < 0) {
        pollfd entry{listener_, POLLIN, 0};
        if (poll(&entry, 1, 20) > 0) client = accept(listener_, nullptr, nullptr);
      }
      char buffer[65536];
      while (!stop_ && client >= 0) {
        pollfd entry{client, POLLIN, 0};
        if (poll(&entry, 1, 20) > 0 && read(client, buffer, sizeof buffer) <= 0) break;
      }
      if (client >= 0) close(client);
    });
  }
  ~ReadingServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  std::uint16_t port() const { return port_; }

 private:
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class LinkOutlet final : public sr::TimerOutlet {
 public:
  explicit LinkOutlet(kit::LineLink& link) : link_(link) {}
  void Send(std::string_view line, bool replaceable) override { link_.Send(line, replaceable); }
  std::uint64_t Connection() const override { return link_.Connections(); }

 private:
  kit::LineLink& link_;
};

enum class Extra { None, InputDisplay, TimerLink };

// Right held, Space for 40 of every 100 passes; a lost round starts again
// by retry, as a runner would.
void PlayPasses(benchmark::State& state, Extra extra) {
  kit::HeadlessKit kit;
  kit.SetRecording(false);
  sr::Game game;
  sr::StartUp(kit, game);
  game.extras.settings.input = extra == Extra::InputDisplay;
  ReadingServer server;
  kit::LineLinkOptions options;
  options.host = "127.0.0.1";
  options.port = server.port();
  kit::LineLink link(options);
  while (extra == Extra::TimerLink && link.Connections() == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  LinkOutlet outlet(link);
  sr::TimerFeed feed(outlet, nullptr);
  sr::PassObserver* observer = extra == Extra::TimerLink ? &feed : nullptr;
  std::int64_t pass = 0;
  for (auto _ : state) {
    kit.ReleaseAllKeys();
    const bool lost = game.scene != sr::Scene::Playing;
    kit.SetKey(lost ? sr::Key::Retry : sr::Key::Right, true);
    if (game.scene == sr::Scene::Menu) kit.SetKey(sr::Key::Enter, true);
    kit.SetKey(sr::Key::Space, pass++ % 100 < 40);
    if (observer != nullptr) observer->BeforePass(game);
    sr::RunPass(kit, game);
    if (observer != nullptr) observer->AfterPass(game);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["dropped"] = static_cast<double>(link.Dropped());
}

void BM_PassBare(benchmark::State& state) { PlayPasses(state, Extra::None); }
void BM_PassWithInputDisplay(benchmark::State& state) { PlayPasses(state, Extra::InputDisplay); }
void BM_PassWithTimerLink(benchmark::State& state) { PlayPasses(state, Extra::TimerLink); }
BENCHMARK(BM_PassBare);
BENCHMARK(BM_PassWithInputDisplay);
BENCHMARK(BM_PassWithTimerLink);
// With the link's own thread counted, and the server's, which reads.
BENCHMARK(BM_PassBare)->MeasureProcessCPUTime();
BENCHMARK(BM_PassWithTimerLink)->MeasureProcessCPUTime();

}  // namespace
