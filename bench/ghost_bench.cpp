// The cost the ghost adds to each pass of play: one pass of a second game,
// fed from the best record's keys, on the recording kit with nothing kept.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "record/ghost_run.h"
#include "record/record_bytes.h"
#include "record/record_check.h"
#include "record/record_format.h"
#include "record/script_reader.h"

namespace {

// The record the game would have written of examples/win.keys, without its
// check and closing lines.
std::string WinRecord() {
  std::ifstream file(BENCH_EXAMPLES_DIR "/win.keys", std::ios::binary);
  const sr::ParsedScript script =
      sr::ParseKeyScript(std::string{std::istreambuf_iterator<char>(file), {}});
  std::string record = sr::HeaderLines("2026-01-01T00:00:00Z");
  for (const sr::ScriptLine& line : script.lines) sr::AppendKeyLine(record, line.count, line.keys);
  return record;
}

void BM_GhostPass(benchmark::State& state) {
  const std::string record = WinRecord();
  const sr::RecordReplay replay = sr::ReplayRecord(sr::TextBytes(record));
  if (!replay.win) return state.SkipWithError("the winning example did not clear");
  sr::StringSource source(record);
  sr::KeyScriptReader keys(source);
  sr::GhostRun ghost(sr::WinningRoundKeys(keys, *replay.win), *replay.win);
  const sr::WinningRound& win = *replay.win;
  std::uint64_t passes = 0;
  for (auto _ : state) {
    if (passes++ % win.time == 0) ghost.Restart();
    ghost.Advance();
    benchmark::DoNotOptimize(ghost.InPlay());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GhostPass);

}  // namespace
