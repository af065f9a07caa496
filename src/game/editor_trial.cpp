#include "game/editor_trial.h"

#include <algorithm>

#include "shared/input.h"
#include "shared/scene.h"
#include "stage/heights.h"
#include "stage/play_pass.h"
#include "stage/round_state.h"
#include "stage/route_search.h"

namespace sr {
namespace {

kit::KeySet KeysOf(const RouteChoice& choice) {
  kit::KeySet keys{};
  keys[kit::Index(Key::Left)] = choice.move == RouteMove::Left;
  keys[kit::Index(Key::Right)] = choice.move == RouteMove::Right;
  keys[kit::Index(Key::Space)] = choice.space;
  return keys;
}

void Hold(Input& input, const kit::KeySet& keys) {
  for (std::size_t k = 0; k < keys.size(); ++k) {
    input.keyHold[k] = keys[k] ? input.keyHold[k] + 1 : 0;
    input.keyState[k] = keys[k];
  }
}

int ColumnOf(float worldX) { return static_cast<int>(worldX) / kCellSize; }

}  // namespace

Route RouteFromChoices(const std::vector<RouteChoice>& choices) {
  Route route{{1, {}}};
  kit::KeySet enter{};
  enter[kit::Index(Key::Enter)] = true;
  route.push_back({1, enter});
  for (const RouteChoice& choice : choices) {
    const kit::KeySet keys = KeysOf(choice);
    if (route.size() > 2 && route.back().keys == keys) {
      ++route.back().count;
    } else {
      route.push_back({1, keys});
    }
  }
  return route;
}

TrialStart TrialStartAt(const Stage& stage, int column, const RouteFound* known) {
  if (known != nullptr) return TrialStartOnRoute(stage, column, known->route);
  return TrialStartOnRoute(stage, column, FindRoute(stage, {}).route);
}

TrialStart TrialStartOnRoute(const Stage& stage, int column,
                             const std::vector<RouteChoice>& route) {
  TrialStart start;
  start.column = ColumnOf(kRoundStart.worldX);
  start.route = RouteFromChoices(route);
  start.reached = column <= start.column;
  if (start.reached || route.empty()) return start;
  // The round's first pass runs with no key held, the route's from then on.
  RoundState round = kRoundStart;
  Input input;
  Scene scene = Scene::Playing;
  // Where the cursor's column ends: a state past it is no start for it.
  const float past = static_cast<float>((column + 1) * kCellSize);
  float farthest = round.worldX;
  RunPlayPass(stage, round, input, scene);
  // Once the screen's left edge is well past the column, no player gets
  // back into it.
  for (std::size_t i = 0;
       i < route.size() && scene == Scene::Playing && -round.scrollX < past + kCellSize; ++i) {
    Hold(input, KeysOf(route[i]));
    RunPlayPass(stage, round, input, scene);
    // Taken over on the ground or a platform, never in mid-air and never
    // sunk into a hole (a route may walk out of one below the ground).
    const bool standing = (round.jumpPhase == JumpPhase::OnGround && round.trackY == kGroundY) ||
                          round.jumpPhase == JumpPhase::OnPlatform;
    if (scene != Scene::Playing || !standing || round.worldX >= past || round.worldX <= farthest) {
      continue;
    }
    farthest = round.worldX;
    start.pass = kRouteRoundStart + 1 + i;
    start.column = ColumnOf(round.worldX);
    if (start.column == column) {
      start.reached = true;
      break;
    }
  }
  return start;
}

}  // namespace sr
