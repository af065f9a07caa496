// Searches for a key sequence that clears a stage and prints it as a replay
// script. The search drives the game's own rule steps, so a route it finds
// is a route the game accepts; the replay tool proves it end to end.
//
// Beam search: each pass, every surviving state tries the six key choices
// (none/left/right, with or without space); equal states merge; the states
// furthest along the stage survive, a few in each stretch of it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "record/record_format.h"
#include "shared/input.h"
#include "shared/scene.h"
#include "stage/heights.h"
#include "stage/play_pass.h"
#include "stage/round_end.h"
#include "stage/round_state.h"
#include "stage/route_search.h"
#include "stage/shipped_stage.h"
#include "stage/stage_file.h"
#include "stage/stage_identity.h"
#include "stage/stage_rules_from_tiles.h"

namespace {

constexpr const char kUsage[] =
    "usage: scroll-runner-route-finder [--stage FILE] [--stay-above] [BEAM_WIDTH]\n"
    "       scroll-runner-route-finder --stage FILE --check | --derive\n"
    "Finds a winning key script for the stage (default: the shipped stage) and\n"
    "prints it; exit 1 when the search finds none. Without BEAM_WIDTH it tries\n"
    "400, 1000, 2500 and 6000 states a pass until one finds a route.\n"
    "--check prints the stage's hash and where its tables and its tiles disagree;\n"
    "--derive prints the stage with the tables its tiles give (docs/stages.md).\n";

// The keys of a choice as a key line names them, in the record's key order.
std::string KeysOf(sr::RouteChoice c) {
  kit::KeySet held{};
  held[kit::Index(sr::Key::Left)] = c.move == sr::RouteMove::Left;
  held[kit::Index(sr::Key::Right)] = c.move == sr::RouteMove::Right;
  held[kit::Index(sr::Key::Space)] = c.space;
  std::string keys;
  for (const sr::ScriptKey& key : sr::kScriptKeys) {
    if (!held[kit::Index(key.key)]) continue;
    keys += ' ';
    keys += key.name;
  }
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  sr::RouteSearchOptions options;
  std::vector<std::size_t> widths = {400, 1000, 2500, 6000};
  std::string stagePath;
  bool check = false;
  bool derive = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stay-above") == 0) {
      // Never sink into a hole. A player who sinks a little and walks out of
      // the hole sideways may run on below the ground, under every spike;
      // that wins too, but it is not how people play.
      options.stayAbove = true;
    } else if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--derive") == 0) {
      derive = true;
    } else if (std::strcmp(argv[i], "--stage") == 0 && i + 1 < argc) {
      stagePath = argv[++i];
    } else if (argv[i][0] >= '0' && argv[i][0] <= '9') {
      widths = {std::strtoul(argv[i], nullptr, 10)};
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  sr::Stage loaded;
  const sr::Stage* stage = &sr::ShippedStage();
  if (!stagePath.empty()) {
    sr::StageRead read = sr::ReadStageFile(stagePath);
    if (!read.stage) {
      std::fprintf(stderr, "%s\n", read.error.c_str());
      return 2;
    }
    loaded = std::move(*read.stage);
    stage = &loaded;
  }
  if (check) {
    std::printf("%s %s\n", sr::StageHashText(*stage).c_str(), stage->header.nameEn.c_str());
    for (const std::string& warning : sr::TablesAgainstTiles(*stage)) {
      std::printf("warning: %s\n", warning.c_str());
    }
    return 0;
  }
  if (derive) {
    sr::Stage laid = *stage;
    laid.rules = sr::RulesFromTiles(laid);
    std::fputs(sr::StageText(laid).c_str(), stdout);
    return 0;
  }
  sr::RouteFound found;
  for (const std::size_t width : widths) {
    options.beamWidth = width;
    found = sr::FindRoute(*stage, options);
    if (!found.route.empty()) break;
  }
  if (found.route.empty()) {
    std::fprintf(stderr, "%s\n", found.why.c_str());
    return 1;
  }
  std::printf("# A winning run, found by scroll-runner-route-finder.\n");
  std::printf("1          # the menu\n1 enter    # start: the first play pass\n");
  const std::vector<sr::RouteChoice>& route = found.route;
  std::size_t k = 0;
  while (k < route.size()) {
    std::size_t run = 1;
    while (k + run < route.size() && route[k + run] == route[k]) ++run;
    std::printf("%zu%s\n", run, KeysOf(route[k]).c_str());
    k += run;
  }
  std::printf("1          # GAME CLEAR on screen\n1 enter    # and Enter ends the game\n");
  std::fprintf(stderr, "cleared in %d play passes\n", found.passes);
  return 0;
}
