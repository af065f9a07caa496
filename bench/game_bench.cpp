// The cost of one play pass: rules alone, and rules with the recording kit.
#include <benchmark/benchmark.h>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "stage/play_pass.h"
#include "stage/shipped_stage.h"

namespace {

// Right held, Space held for 40 of every 100 passes: jumps, landings, falls
// and the occasional lost round with its reset.
sr::Input KeysFor(std::int64_t pass) {
  sr::Input input;
  input.keyState[kit::Index(sr::Key::Right)] = true;
  const bool space = pass % 100 < 40;
  input.keyState[kit::Index(sr::Key::Space)] = space;
  input.keyHold[kit::Index(sr::Key::Space)] = space ? static_cast<std::int32_t>(pass % 100 + 1) : 0;
  return input;
}

void BM_PlayPassRulesOnly(benchmark::State& state) {
  sr::RoundState round;
  sr::Scene scene = sr::Scene::Playing;
  std::int64_t pass = 0;
  for (auto _ : state) {
    const sr::Input input = KeysFor(pass++);
    sr::RunPlayPass(sr::ShippedStage(), round, input, scene);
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
    kit.SetKey(kit::Key::Right, true);
    kit.SetKey(kit::Key::Space, pass++ % 100 < 40);
    sr::RunPass(kit, game);
    benchmark::DoNotOptimize(kit.Calls().data());
  }
  state.counters["calls"] = static_cast<double>(kit.Calls().size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayPassRecordingKit);

}  // namespace
