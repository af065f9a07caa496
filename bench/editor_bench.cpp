// The stage editor's figures: a paint stroke and an undo on a 1,000-column
// stage (goal: under 1 ms each, well within a pass), finding where "Test
// from here" starts on that stage's farthest column, and the route finder
// on a 300-column stage (goal: under 3 s, beside the passes).
#include <benchmark/benchmark.h>

#include "game/editor_trial.h"
#include "stage/route_search.h"
#include "stage/stage_edit.h"

namespace {

// Holes and spikes a jump clears, every 12 columns.
sr::Stage LongStage(int columns) {
  sr::StageEdit edit(sr::NewStage(columns));
  for (int column = 12; column + 8 < columns; column += 12) {
    edit.Paint(sr::kGrassRow, column, sr::Hole);
    edit.Paint(sr::kStartRow, column + 6, sr::Spike);
  }
  return edit.stage();
}

void BM_EditorPaintAndUndo(benchmark::State& state) {
  sr::StageEdit edit(LongStage(1000));
  int column = 0;
  for (auto _ : state) {
    edit.Paint(3, column, sr::Spike);
    edit.Undo();
    column = (column + 7) % 1000;
  }
}
BENCHMARK(BM_EditorPaintAndUndo)->Unit(benchmark::kMicrosecond);

// With the search run in the call, as a tool may; the game's test from here
// never searches (bench/route_finder_bench.cpp measures it).
void BM_EditorTrialStartFarthestColumn(benchmark::State& state) {
  const sr::Stage stage = LongStage(1000);
  for (auto _ : state) benchmark::DoNotOptimize(sr::TrialStartAt(stage, 990));
}
BENCHMARK(BM_EditorTrialStartFarthestColumn)->Unit(benchmark::kMillisecond)->Iterations(1);

// With the route found beforehand ("Find a route" on the same stage).
void BM_EditorTrialStartKnownRoute(benchmark::State& state) {
  const sr::Stage stage = LongStage(1000);
  const sr::RouteFound found = sr::FindRoute(stage, {});
  for (auto _ : state) benchmark::DoNotOptimize(sr::TrialStartAt(stage, 990, &found));
}
BENCHMARK(BM_EditorTrialStartKnownRoute)->Unit(benchmark::kMillisecond);

void BM_EditorRouteSearch300(benchmark::State& state) {
  const sr::Stage stage = LongStage(300);
  for (auto _ : state) benchmark::DoNotOptimize(sr::FindRoute(stage, {}));
}
BENCHMARK(BM_EditorRouteSearch300)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
