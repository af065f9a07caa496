// The cost of one play pass: rules alone, and rules with the recording kit.
#include <benchmark/benchmark.h>

#include "kit/headless_kit.h"
#include "main/frame_loop.h"
#include "stage/round_end.h"
#include "stage/scrolling.h"
#include "stage/vertical_motion.h"

namespace {

// Right held, Space held for 40 of every 100 passes: jumps, landings, falls
// and the occasional lost round with its reset.
sr::Keyboard KeysFor(std::int64_t pass) {
  sr::Keyboard keyboard;
  keyboard.keyState[sr::kKeyRight] = 1;
  const bool space = pass % 100 < 40;
  keyboard.keyState[sr::kKeySpace] = space ? 1 : 0;
  keyboard.keyHold[sr::kKeySpace] = space ? static_cast<std::int32_t>(pass % 100 + 1) : 0;
  return keyboard;
}

void BM_PlayPassRulesOnly(benchmark::State& state) {
  sr::RoundState round;
  sr::Scene scene = sr::Scene::Playing;
  std::int64_t pass = 0;
  for (auto _ : state) {
    const sr::Keyboard keyboard = KeysFor(pass++);
    sr::HorizontalStep(round, keyboard);
    sr::VerticalStep(round, keyboard);
    sr::RoundEndStep(round, scene);
    benchmark::DoNotOptimize(round);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayPassRulesOnly);

void BM_PlayPassRecordingKit(benchmark::State& state) {
  kit::HeadlessKit kit;
  sr::Game game;
  sr::StartUp(kit, game);
  std::int64_t pass = 0;
  for (auto _ : state) {
    game.scene = sr::Scene::Playing;  // straight back in after a lost round
    kit.SetKey(sr::kKeyRight, true);
    kit.SetKey(sr::kKeySpace, pass++ % 100 < 40);
    sr::RunPass(kit, game);
    benchmark::DoNotOptimize(kit.Calls().data());
  }
  state.counters["calls"] = static_cast<double>(kit.Calls().size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayPassRecordingKit);

}  // namespace
