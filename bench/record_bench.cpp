// The cost the session record adds to each pass: keys merged into runs, a
// check line every 600 passes and a small append every 60, into a real file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "record/session_record.h"

namespace {

void BM_SessionRecorderPass(benchmark::State& state) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "scroll-runner-record-bench.keys";
  sr::SessionRecorder recorder(
      sr::RecordPlace{"", path.string()},
      [&state](const std::string& line) { state.SkipWithError(line.c_str()); });
  sr::Game game;
  game.scene = sr::Scene::Playing;
  std::int64_t pass = 0;
  for (auto _ : state) {
    // Right held, Space for 40 of every 100 passes, as a player would.
    game.input.keyState[kit::Index(sr::Key::Right)] = true;
    game.input.keyState[kit::Index(sr::Key::Space)] = pass++ % 100 < 40;
    game.round.worldX += 1.0f;
    recorder.BeforePass(game);
    benchmark::DoNotOptimize(recorder.AfterPass(game));
  }
  recorder.Finish(game);
  state.counters["bytes_per_pass"] =
      static_cast<double>(std::filesystem::file_size(path)) / static_cast<double>(pass);
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SessionRecorderPass);

}  // namespace
