// The cost the ghost adds to each pass of play: one pass of a second game,
// fed from the best record's keys, on the recording kit with nothing kept.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "record/ghost_run.h"
#include "record/record_check.h"
#include "record/session_record.h"

namespace {

// The record the game would have written of examples/win.keys.
std::string WinRecord() {
  std::ifstream file(BENCH_EXAMPLES_DIR "/win.keys", std::ios::binary);
  const sr::ParsedScript script =
      sr::ParseKeyScript(std::string{std::istreambuf_iterator<char>(file), {}});
  std::string record = "# scroll-runner record 1\n";
  for (const sr::ScriptLine& line : script.lines) {
    record += std::to_string(line.count);
    for (std::size_t i = 0; i < sr::kScriptKeys.size(); ++i) {
      if ((line.keys >> i) & 1u) {
        record += ' ';
        record += sr::kScriptKeys[i].name;
      }
    }
    record += "\n";
  }
  return record;
}

void BM_GhostPass(benchmark::State& state) {
  const sr::RecordText record = sr::ReadRecord(WinRecord());
  const sr::RecordVerdict verdict = sr::VerifyRecord(record);
  if (!verdict.win) return state.SkipWithError("the winning example did not clear");
  sr::GhostRun ghost(record.script, *verdict.win);
  std::uint64_t passes = 0;
  for (auto _ : state) {
    if (passes++ % verdict.win->time == 0) ghost.Restart();
    ghost.Advance();
    benchmark::DoNotOptimize(ghost.InPlay());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GhostPass);

}  // namespace
