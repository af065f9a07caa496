// The replay tool end to end: passes per second of the executable itself,
// with no output and with the trace and call log written to files.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Rounds of idle play until the first spikes end them: 480 play passes each.
fs::path WriteRoundsScript(int rounds) {
  const fs::path path = fs::temp_directory_path() / "scroll-runner-bench-rounds.keys";
  std::ofstream out(path);
  out << "1\n";
  for (int i = 0; i < rounds; ++i) out << "1 enter\n500\n1 enter\n1\n";
  return path;
}

void RunReplay(benchmark::State& state, const std::string& outputs, int rounds) {
  const fs::path script = WriteRoundsScript(rounds);
  const std::string command =
      std::string(BENCH_REPLAY_EXE) + " " + script.string() + outputs + " >/dev/null";
  const double passes = 1.0 + rounds * 503.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("the replay tool failed");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
  }
  state.counters["passes_per_second"] = benchmark::Counter(
      passes * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ReplayNoOutput(benchmark::State& state) { RunReplay(state, "", 1000); }
BENCHMARK(BM_ReplayNoOutput)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReplayTraceAndCalls(benchmark::State& state) {
  const fs::path trace = fs::temp_directory_path() / "scroll-runner-bench-trace.txt";
  const fs::path calls = fs::temp_directory_path() / "scroll-runner-bench-calls.txt";
  RunReplay(state, " --trace " + trace.string() + " --calls " + calls.string(), 20);
  fs::remove(trace);
  fs::remove(calls);
}
BENCHMARK(BM_ReplayTraceAndCalls)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
