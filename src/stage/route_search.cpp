#include "stage/route_search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "shared/input.h"
#include "shared/scene.h"
#include "stage/heights.h"
#include "stage/play_pass.h"
#include "stage/round_state.h"

namespace sr {
namespace {

constexpr const auto& kChoices = kRouteChoices;
constexpr auto kChoiceCount = static_cast<unsigned char>(std::size(kChoices));
constexpr int kStretch = 4;  // pixels of stage that share a quota of the beam
constexpr std::uint32_t kMaxChanges = 4095;
constexpr std::size_t kMaxBeamWidth = 8191;
constexpr std::size_t kLevels = 3;  // the ground, the platforms, the high platforms

std::size_t LevelOf(const RoundState& r) {
  if (r.onPlatformLevel == 0) return 0;
  return r.platformY < kPlatformY ? 2 : 1;
}

using Node = RouteSearchNode;

thread_local std::uint64_t passesOnThisThread = 0;

// States merge only when they are the same bit for bit: a round's floats are
// compared by their bits on purpose.
std::uint64_t HashOf(const Node& n) {
  std::uint64_t words[(sizeof(RoundState) + 7) / 8] = {};
  std::memcpy(words, &n.round, sizeof(RoundState));
  std::uint64_t h = n.spaceWasDown ? 0x9e3779b97f4a7c15ull : 0x2545f4914f6cdd1dull;
  for (std::uint64_t w : words) {
    h ^= w;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  return h;
}

bool SameState(const Node& a, const Node& b) {
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
  return a.spaceWasDown == b.spaceWasDown && std::memcmp(&a.round, &b.round, sizeof a.round) == 0;
}

// The keys of each choice, after a pass with space up and with it down:
// made once, since a pass's keys are large.
class ChoiceInputs {
 public:
  ChoiceInputs() {
    for (std::size_t c = 0; c < std::size(kChoices); ++c) {
      for (int down = 0; down < 2; ++down) {
        Input& input = inputs_[c][static_cast<std::size_t>(down)];
        const RouteChoice choice = kChoices[c];
        input.keyState[kit::Index(Key::Left)] = choice.move == RouteMove::Left;
        input.keyState[kit::Index(Key::Right)] = choice.move == RouteMove::Right;
        input.keyState[kit::Index(Key::Space)] = choice.space;
        input.keyHold[kit::Index(Key::Space)] = choice.space ? (down == 1 ? 2 : 1) : 0;
      }
    }
  }
  const Input& For(std::size_t choice, bool spaceWasDown) const {
    return inputs_[choice][spaceWasDown ? 1 : 0];
  }

 private:
  Input inputs_[std::size(kChoices)][2];
};

RoundEnd Play(const Stage& stage, const ChoiceInputs& inputs, Node& n, unsigned char c) {
  const Input& input = inputs.For(c, n.spaceWasDown);
  n.spaceWasDown = kChoices[c].space;
  Scene scene = Scene::Playing;
  return RunPlayPass(stage, n.round, input, scene).end;
}

// Equal states of one pass, found by an open-addressed table that is
// emptied by moving on to the next pass's stamp.
class SeenStates {
 public:
  explicit SeenStates(std::size_t most) {
    std::size_t size = 16;
    while (size < most * 2) size *= 2;
    slots_.resize(size);
  }
  void NextPass() { ++stamp_; }
  // True when an equal state was kept already; else remembers this one.
  bool SeenBefore(const std::vector<Node>& kept, const Node& n) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = HashOf(n) & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.stamp != stamp_) {
        slot = {stamp_, static_cast<std::uint32_t>(kept.size())};
        return false;
      }
      if (SameState(kept[slot.index], n)) return true;
    }
  }

 private:
  struct Slot {
    std::uint32_t stamp = 0;
    std::uint32_t index = 0;
  };
  std::vector<Slot> slots_;
  std::uint32_t stamp_ = 0;
};

}  // namespace

RouteFound FindRoute(const Stage& stage, const RouteSearchOptions& options) {
  RouteSearchState state;
  RunRouteSearch(stage, options, state, {});
  return *state.answer;
}

std::uint64_t RouteSearchPassesOnThisThread() { return passesOnThisThread; }

void RunRouteSearch(const Stage& stage, const RouteSearchOptions& options, RouteSearchState& state,
                    const RouteSearchHook& afterPass) {
  if (state.answer) return;
  // A kept state's parent and choice share 16 bits of the trail.
  const std::size_t beamWidth = std::clamp<std::size_t>(options.beamWidth, 1, kMaxBeamWidth);
  const std::size_t perStretch = beamWidth / 50 + 1;
  // Time to walk the stage twice over after the scroll has ended.
  const int maxPasses = static_cast<int>(stage.rules.scrollEnd) + stage.Width() + 600;
  std::vector<std::uint16_t>& trails = state.trails;
  std::vector<std::size_t>& passStart = state.passStart;
  std::vector<Node>& beam = state.beam;
  float& farthestX = state.farthestX;
  std::vector<Node> children;
  std::vector<Node> kept;
  std::vector<std::uint64_t> order;
  // Each stretch has a quota on the ground, one up on the platforms and one
  // on the high platforms.
  const int stretches = stage.Width() / kStretch + 4;
  std::vector<std::uint32_t> stretchCount(static_cast<std::size_t>(stretches) * kLevels);
  std::vector<std::size_t> stretchesUsed;
  SeenStates seen(beamWidth);
  const ChoiceInputs inputs;
  children.reserve(beamWidth * std::size(kChoices));

  const auto routeTo = [&](std::size_t parent, unsigned char choice) {
    std::vector<RouteChoice> route{kChoices[choice]};
    for (std::size_t gen = passStart.size(); gen-- > 0;) {
      const std::uint16_t step = trails[passStart[gen] + parent];
      route.push_back(kChoices[step & 7]);
      parent = step >> 3;
    }
    // The root's own entry is the first pass, which the script holds apart.
    route.pop_back();
    std::reverse(route.begin(), route.end());
    return route;
  };
  if (!state.started()) {
    // The first play pass runs in the menu pass that pressed Enter: no other
    // key is held in it, so the search starts after it.
    beam.assign(1, Node{});
    farthestX = beam[0].round.worldX;
    Play(stage, inputs, beam[0], 1);  // no key
    passStart.push_back(trails.size());
    trails.push_back(0);
    state.nextPass = 2;
    if (afterPass && !afterPass(state)) return;
  }

  for (int pass = state.nextPass; pass <= maxPasses; ++pass) {
    ++passesOnThisThread;
    children.clear();
    for (std::size_t i = 0; i < beam.size(); ++i) {
      for (unsigned char c = 0; c < kChoiceCount; ++c) {
        Node child = beam[i];
        child.parent = static_cast<std::uint32_t>(i);
        if (pass > 2 && c != child.choice) child.changes = std::min(child.changes + 1, kMaxChanges);
        child.choice = c;
        const RoundEnd end = Play(stage, inputs, child, c);
        if (end == RoundEnd::Spikes || end == RoundEnd::Fell) continue;
        if (end == RoundEnd::Goal) {
          state.answer = {routeTo(i, c), pass, "", farthestX};
          return;
        }
        farthestX = std::max(farthestX, child.round.worldX);
        if (options.stayAbove && child.round.trackY > kGroundY) continue;
        children.push_back(child);
      }
    }
    // Furthest along first, then the calmest keys.
    order.clear();
    for (std::size_t i = 0; i < children.size(); ++i) {
      const auto x = static_cast<std::uint64_t>(
          0x3fffffff - (static_cast<std::int64_t>(children[i].round.worldX) + 1024));
      order.push_back(x << 32 | static_cast<std::uint64_t>(children[i].changes) << 20 | i);
    }
    std::sort(order.begin(), order.end());
    kept.clear();
    seen.NextPass();
    for (std::size_t stretch : stretchesUsed) stretchCount[stretch] = 0;
    stretchesUsed.clear();
    for (const std::uint64_t key : order) {
      if (kept.size() >= beamWidth) break;
      const Node& n = children[key & 0xfffff];
      // A beam that all stands in one place dies together at the first spot
      // that needs other timing.
      const int along =
          std::clamp(static_cast<int>(n.round.worldX) / kStretch + 2, 0, stretches - 1);
      const std::size_t stretch = static_cast<std::size_t>(along) * kLevels + LevelOf(n.round);
      if (stretchCount[stretch] >= perStretch) continue;
      if (seen.SeenBefore(kept, n)) continue;
      if (stretchCount[stretch]++ == 0) stretchesUsed.push_back(stretch);
      kept.push_back(n);
    }
    if (kept.empty()) {
      state.answer = {
          {}, 0, "no route: every state died by pass " + std::to_string(pass), farthestX};
      return;
    }
    passStart.push_back(trails.size());
    for (const Node& n : kept)
      trails.push_back(static_cast<std::uint16_t>(n.parent << 3 | n.choice));
    std::swap(beam, kept);
    state.nextPass = pass + 1;
    if (afterPass && !afterPass(state)) return;
  }
  state.answer = {{}, 0, "no route within " + std::to_string(maxPasses) + " passes", farthestX};
}

std::vector<RouteChoice> RouteToKept(const RouteSearchState& state, std::size_t index) {
  std::vector<RouteChoice> route;
  std::size_t at = index;
  for (std::size_t gen = state.passStart.size(); gen-- > 0;) {
    const std::uint16_t step = state.trails[state.passStart[gen] + at];
    route.push_back(kRouteChoices[step & 7]);
    at = step >> 3;
  }
  // The root's own entry is the first pass, which the script holds apart.
  if (!route.empty()) route.pop_back();
  std::reverse(route.begin(), route.end());
  return route;
}

float ReachOf(const RoundState& round) {
  return std::max(round.worldX, round.screenX - round.scrollX);
}

}  // namespace sr
