// From choosing the farthest practice point to its first picture: the
// route's passes up to the point, unseen, through the frame loop on the
// recording kit, with the session recorder writing the practice's record
// and the ghost racing along, as in the window; then the pass that presents
// the point's picture. The goal is well within one frame (16.7 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/held_screens.h"
#include "kit/headless/headless_kit.h"
#include "record/ghost_run.h"
#include "record/practice/practice_points.h"
#include "record/practice/practice_routes.h"
#include "record/record_check.h"
#include "record/session_record.h"

namespace {

// The route's farthest point, and a ghost of the route's own winning round.
void BM_PracticeToFirstPicture(benchmark::State& state) {
  const sr::Route& route = sr::ShippedRoute();
  const sr::PracticeOffer offer = sr::RoutePoints(route);
  const sr::PracticePoint farthest = *std::max_element(
      offer.begin(), offer.end(), [](const auto& a, const auto& b) { return a.pass < b.pass; });

  std::string record = sr::HeaderLines("2026-01-01T00:00:00Z") + sr::RouteText(route);
  const sr::RecordReplay replay = sr::ReplayRecord(sr::TextBytes(record));
  if (!replay.win) return state.SkipWithError("the shipped route did not clear");
  sr::StringSource source(record);
  sr::KeyScriptReader keys(source);
  sr::GhostRun ghost(sr::WinningRoundKeys(keys, *replay.win), *replay.win);

  std::string folder = (std::filesystem::temp_directory_path() / "practice-bench.XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return state.SkipWithError("no temporary folder");
  kit::HeadlessKit kit;
  sr::Game game;
  sr::StartUp(kit, game);
  game.extras.companion = &ghost;
  {
    sr::SessionRecorder recorder(sr::RecordPlace{folder + "/", ""}, nullptr);
    for (auto _ : state) {
      sr::FreshStart(game);
      game.practice.point = farthest;
      const auto pass = [&] {
        recorder.BeforePass(game);
        sr::RunPass(kit, game);
        recorder.AfterPass(game);
      };
      while (game.practice.catchingUp()) pass();
      pass();  // presents the point's picture
      benchmark::DoNotOptimize(game.round);
      state.PauseTiming();
      recorder.Finish(game);
      state.ResumeTiming();
    }
    state.counters["passes"] = static_cast<double>(farthest.pass);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PracticeToFirstPicture)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
