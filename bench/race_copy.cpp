// scroll-runner-race-copy: one copy of the game's step that two copies may
// take at once on one folder, started at a given moment so that two of them
// race: offering a finished session's record as the best run, or saving one
// settings entry the player changed. For bench/race.sh.
//   scroll-runner-race-copy START_NS best FOLDER RECORD
//   scroll-runner-race-copy START_NS setting FILE SECTION NAME VALUE
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "record/best_run.h"
#include "settings/settings_file.h"

namespace {

// Spins until the wall clock reaches startNs, so that both copies start
// within microseconds of each other.
void WaitUntil(long long startNs) {
  for (;;) {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    if (now >= startNs) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) return 2;
  WaitUntil(std::atoll(args[0].c_str()));
  if (args[1] == "best" && args.size() == 4) {
    sr::OfferBestRun(args[3], args[2],
                     [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    return 0;
  }
  if (args[1] == "setting" && args.size() == 6) {
    const settings::SettingChange change{args[3], args[4], args[5]};
    std::string note;
    const settings::SettingsWrite written =
        settings::SaveSettings(args[2], "", {&change, 1}, &note);
    if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
    if (!written.error.empty()) std::fprintf(stderr, "%s\n", written.error.c_str());
    return written.error.empty() ? 0 : 1;
  }
  return 2;
}
