// Stages of growing length: reading and checking a stage file, and the route
// finder proving a stage winnable.
#include <benchmark/benchmark.h>

#include <string>

#include "stage/route_search.h"
#include "stage/stage_file.h"
#include "stage/stage_rules_from_tiles.h"

namespace {

// A stage of `columns` columns that repeats 20 columns of ground with a hole
// to jump and a spike to clear, its tables laid over its tiles.
std::string StageFileText(int columns) {
  sr::Stage stage;
  stage.header = {"ながい", "Long", "bench", "", ""};
  stage.columns = columns;
  stage.cells.assign(static_cast<std::size_t>(columns) * sr::kStageRows, sr::Empty);
  const auto set = [&](int row, int column, std::int32_t kind) {
    stage.cells[static_cast<std::size_t>(row * columns + column)] = kind;
  };
  for (int column = 0; column < columns; ++column) {
    const int inMotif = column % 20;
    const bool hole = column >= 20 && column < columns - 20 && (inMotif == 8 || inMotif == 9);
    set(12, column, hole ? sr::Hole : sr::Grass);
    set(13, column, hole ? sr::Hole : sr::Ground);
    set(14, column, hole ? sr::Hole : sr::Ground);
    if (column >= 20 && column < columns - 20 && inMotif == 15) set(11, column, sr::Spike);
  }
  for (int row : {10, 11}) {
    for (int column : {columns - 4, columns - 3}) set(row, column, sr::Goal);
  }
  stage.rules = sr::RulesFromTiles(stage);
  return sr::StageText(stage);
}

void BM_ReadAndCheckStage(benchmark::State& state) {
  const std::string text = StageFileText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const sr::StageRead read = sr::ParseStageText(text, "bench.stage");
    benchmark::DoNotOptimize(sr::TablesAgainstTiles(*read.stage));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadAndCheckStage)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RouteFinder(benchmark::State& state) {
  const std::string text = StageFileText(static_cast<int>(state.range(0)));
  const sr::Stage stage = *sr::ParseStageText(text, "bench.stage").stage;
  int passes = 0;
  for (auto _ : state) {
    const sr::RouteFound found = sr::FindRoute(stage, {});
    if (found.route.empty()) state.SkipWithError(found.why.c_str());
    passes = found.passes;
  }
  state.counters["passes"] = passes;
}
BENCHMARK(BM_RouteFinder)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
