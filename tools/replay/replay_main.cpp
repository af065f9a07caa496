// scroll-runner-replay: runs the game's own frame loop on the recording kit,
// fed from a key script, and writes what happened.
#include <cstdio>
#include <string>
#include <vector>

#include "base/system.h"
#include "tools/replay/command_line.h"
#include "tools/replay/run_replay.h"

int main(int argc, char** argv) {
  // Traces and screenshots written to standard output are bytes as well.
  base::MakeStandardOutputBinary();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const replay::ParsedCommandLine parsed = replay::ParseCommandLine(args);
  if (parsed.options.help) {
    std::fputs(replay::kUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : replay::kExitFailure;
  }
  if (parsed.error) {
    replay::Complain(*parsed.error + " (try --help)");
    return replay::kExitUsage;
  }
  return replay::RunReplay(parsed.options);
}
