// The loss bar: a GAME OVER frame through the real renderer off screen at
// 1x, with and without the bar of 100 earlier losses (the difference is the
// bar's cost against a pass's 16.7 ms); and the reading of a records folder
// of 1,000 session records at start, which runs beside play.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "kit/sdl/sdl_kit.h"
#include "record/key_script.h"
#include "record/play_history_reader.h"
#include "record/script_cursor.h"
#include "record/session_record.h"
#include "screens/loss_bar.h"
#include "screens/text_screens.h"
#include "shared/player_choices.h"
#include "stage/shipped_stage.h"

namespace {

namespace fs = std::filesystem;

struct GameSide {
  GameSide() : kit(Options()) { sr::StartUp(kit, game); }
  static kit::SdlKitOptions Options() {
    kit::SdlKitOptions options;
    options.offscreen = true;
    options.imageDirs = {BENCH_ASSETS_DIR};
    return options;
  }
  kit::SdlKit kit;
  sr::Game game;
};

GameSide& Side() {
  static GameSide side;
  return side;
}

// 100 earlier losses spread over the stage, as a player's might be.
sr::LossBarPicture Picture() {
  sr::LossBarPicture picture;
  picture.stageWidth = sr::ShippedStage().Width();
  picture.goalX = sr::ShippedStage().rules.goalX;
  picture.reached = 1300.0f;
  for (int i = 0; i < 100; ++i) picture.earlier.push_back(static_cast<float>((i * 997) % 3000));
  return picture;
}

void BM_GameOverFrame(benchmark::State& state) {
  GameSide& side = Side();
  const bool bar = state.range(0) != 0;
  const sr::LossBarPicture picture = Picture();
  const sr::Wording words{sr::Language::English};
  sr::Input input;
  for (auto _ : state) {
    side.kit.ClearBackBuffer();
    sr::Scene scene = sr::Scene::GameOver;
    sr::RunGameOver(side.kit, input, words, scene);
    if (bar) sr::DrawLossBar(side.kit, picture, sr::Language::English);
    side.kit.PresentFrame();
  }
  state.SetLabel(bar ? "with the bar" : "without");
}
BENCHMARK(BM_GameOverFrame)->Arg(0)->Arg(1)->ArgName("bar")->Unit(benchmark::kMicrosecond);

// The bar alone, drawn into the off-screen canvas between two frames.
void BM_LossBarDraw(benchmark::State& state) {
  GameSide& side = Side();
  const sr::LossBarPicture picture = Picture();
  side.kit.ClearBackBuffer();
  for (auto _ : state) sr::DrawLossBar(side.kit, picture, sr::Language::Japanese);
  side.kit.PresentFrame();
}
BENCHMARK(BM_LossBarDraw)->Unit(benchmark::kMicrosecond);

// A key script played through the frame loop with the session recorder, as
// the game records a session.
std::string RecordOf(const std::string& script, const fs::path& path) {
  const sr::ParsedScript parsed = sr::ParseKeyScript(script);
  struct Run final : sr::PassObserver {
    Run(const sr::ParsedScript& parsed, const fs::path& path)
        : cursor(parsed.lines), recorder({"", path.string()}, [](const std::string&) {}) {}
    void BeforePass(sr::Game& game) override {
      if (!cursor.HasPass()) return kit.CloseWindow();
      kit.SetKeys(cursor.keys());
      recorder.BeforePass(game);
    }
    bool AfterPass(const sr::Game& game) override {
      cursor.Advance();
      return recorder.AfterPass(game);
    }
    kit::HeadlessKit kit;
    sr::ScriptCursor cursor;
    sr::SessionRecorder recorder;
  } run(parsed, path);
  run.kit.SetRecording(false);
  sr::Game game;
  sr::RunGame(run.kit, game, &run);
  run.recorder.Finish(game);
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ExampleText(const std::string& name) {
  std::ifstream in(std::string(BENCH_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A session of 68 s (4,073 passes): four rounds lost in the first hole, each
// retried from GAME OVER, then the winning route from the title.
const std::string& SessionRecord(const fs::path& folder) {
  static const std::string record = [&] {
    std::string script = ExampleText("lose-in-a-hole.keys");
    for (int i = 0; i < 3; ++i) {
      script +=
          "1 retry\n1\n120 right\n1 right space\n80 right\n1 right space\n39 right\n50\n"
          "25 right\n60\n";
    }
    script += "1 enter\n60\n" + ExampleText("win.keys");
    return RecordOf(script, folder / "session.keys");
  }();
  return record;
}

void BM_ReadHistoryAtStart(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "scroll-runner-history-bench";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string& record = SessionRecord(folder);
  fs::remove(folder / "session.keys");
  const int records = static_cast<int>(state.range(0));
  for (int i = 0; i < records; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "20270101-%06d.keys", i);
    std::ofstream(folder / name, std::ios::binary) << record;
  }
  std::size_t read = 0;
  for (auto _ : state) {
    const sr::HistoryReading reading =
        sr::ReadPlayHistory(folder.string() + "/", [](std::string_view) { return nullptr; });
    read = reading.read;
    benchmark::DoNotOptimize(reading.history.size());
  }
  state.counters["records"] = static_cast<double>(read);
  state.counters["bytes_each"] = static_cast<double>(record.size());
  fs::remove_all(folder);
}
BENCHMARK(BM_ReadHistoryAtStart)
    ->Arg(200)
    ->Arg(1000)
    ->ArgName("records")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
