// Searches for a key sequence that clears the stage and prints it as a
// replay script. The search drives the game's own rule steps, so a route it
// finds is a route the game accepts; the replay tool proves it end to end.
//
// Beam search: each pass, every surviving state tries the six key choices
// (none/left/right, with or without space); duplicates merge; the states
// furthest along the stage survive.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "record/record_format.h"
#include "shared/input.h"
#include "shared/scene.h"
#include "stage/heights.h"
#include "stage/play_pass.h"
#include "stage/round_end.h"
#include "stage/round_state.h"
#include "stage/shipped_stage.h"

namespace {

enum Move : unsigned char { kNone = 0, kLeft = 1, kRight = 2 };

struct Choice {
  Move move;
  bool space;
};

constexpr Choice kChoices[] = {{kRight, false}, {kNone, false}, {kLeft, false},
                               {kRight, true},  {kNone, true},  {kLeft, true}};

struct Node {
  sr::RoundState round = sr::kRoundStart;
  bool spaceWasDown = false;
  int parent = -1;  // index into the previous generation's trail
  unsigned char choice = 0;
  int changes = 0;  // fewer key changes make a script people can read
};

struct Trail {
  int parent;
  unsigned char choice;
};

std::size_t Hash(const Node& n) {
  std::size_t h = n.spaceWasDown ? 1469598103934665603ull : 1099511628211ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&n.round);
  for (std::size_t i = 0; i < sizeof n.round; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

// States merge only when they are the same bit for bit, as the hash reads
// them: a round's floats are compared by their bits on purpose.
bool SameState(const Node& a, const Node& b) {
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
  return a.spaceWasDown == b.spaceWasDown && std::memcmp(&a.round, &b.round, sizeof a.round) == 0;
}

// One play pass of rules, without drawing. Returns what ended the round in
// it, if anything.
sr::RoundEnd Play(Node& n, Choice c) {
  sr::Input input;
  input.keyState[kit::Index(sr::Key::Left)] = c.move == kLeft;
  input.keyState[kit::Index(sr::Key::Right)] = c.move == kRight;
  input.keyState[kit::Index(sr::Key::Space)] = c.space;
  input.keyHold[kit::Index(sr::Key::Space)] = c.space ? (n.spaceWasDown ? 2 : 1) : 0;
  n.spaceWasDown = c.space;
  sr::Scene scene = sr::Scene::Playing;
  return sr::RunPlayPass(sr::ShippedStage(), n.round, input, scene).end;
}

// The keys of a choice as a key line names them, in the record's key order.
std::string KeysOf(Choice c, bool withEnter) {
  kit::KeySet held{};
  held[kit::Index(sr::Key::Left)] = c.move == kLeft;
  held[kit::Index(sr::Key::Right)] = c.move == kRight;
  held[kit::Index(sr::Key::Space)] = c.space;
  held[kit::Index(sr::Key::Enter)] = withEnter;
  std::string keys;
  for (const sr::ScriptKey& key : sr::kScriptKeys) {
    if (held[kit::Index(key.key)]) keys += " " + std::string(key.name);
  }
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  // --stay-above: never sink into a hole. A player who sinks a little and
  // walks out of the hole sideways may run on below the ground, under every
  // spike; that wins too, but it is not how people play.
  bool stayAbove = false;
  std::size_t beamWidth = 4000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stay-above") == 0) {
      stayAbove = true;
    } else {
      beamWidth = std::strtoul(argv[i], nullptr, 10);
    }
  }
  const int maxPasses = 6000;

  std::vector<std::vector<Trail>> trails;
  std::vector<Node> beam(1);
  // The first play pass runs in the menu pass that pressed Enter: no other
  // key is held in it, so the search starts after it.
  Play(beam[0], {kNone, false});

  for (int pass = 2; pass <= maxPasses; ++pass) {
    std::vector<Node> next;
    next.reserve(beam.size() * std::size(kChoices));
    std::vector<Trail> trail;
    for (int i = 0; i < static_cast<int>(beam.size()); ++i) {
      for (std::size_t index = 0; index < std::size(kChoices); ++index) {
        const auto c = static_cast<unsigned char>(index);
        Node child = beam[static_cast<std::size_t>(i)];
        child.parent = i;
        child.changes += (pass > 2 && c != child.choice) ? 1 : 0;
        child.choice = c;
        const sr::RoundEnd end = Play(child, kChoices[c]);
        if (end == sr::RoundEnd::Spikes || end == sr::RoundEnd::Fell) continue;
        if (end == sr::RoundEnd::Goal) {
          // Walk the trail back and print the script.
          std::vector<unsigned char> route{c};
          int at = i;
          for (int gen = static_cast<int>(trails.size()) - 1; gen >= 0; --gen) {
            route.push_back(
                trails[static_cast<std::size_t>(gen)][static_cast<std::size_t>(at)].choice);
            at = trails[static_cast<std::size_t>(gen)][static_cast<std::size_t>(at)].parent;
          }
          std::reverse(route.begin(), route.end());
          std::printf("# A winning run, found by scroll-runner-route-finder.\n");
          std::printf("1          # the menu\n1 enter    # start: the first play pass\n");
          std::size_t k = 0;
          while (k < route.size()) {
            std::size_t run = 1;
            while (k + run < route.size() && route[k + run] == route[k]) ++run;
            std::printf("%zu%s\n", run, KeysOf(kChoices[route[k]], false).c_str());
            k += run;
          }
          std::printf("1          # GAME CLEAR on screen\n1 enter    # and Enter ends the game\n");
          std::fprintf(stderr, "cleared in %d play passes\n", pass);
          return 0;
        }
        if (stayAbove && child.round.trackY > sr::kGroundY) continue;
        next.push_back(child);
      }
    }
    // Merge equal states, keep the furthest along (then the calmest keys).
    std::sort(next.begin(), next.end(), [](const Node& a, const Node& b) {
      if (a.round.worldX != b.round.worldX) return a.round.worldX > b.round.worldX;
      return a.changes < b.changes;
    });
    std::vector<Node> kept;
    std::unordered_multimap<std::size_t, std::size_t> seen;  // hash -> index in kept
    // At most a fiftieth of the beam per 4-pixel stretch: a beam that all
    // stands in one place dies together at the first spot that needs other
    // timing.
    std::unordered_map<int, std::size_t> perStretch;
    for (const Node& n : next) {
      if (kept.size() >= beamWidth) break;
      std::size_t& inStretch = perStretch[static_cast<int>(n.round.worldX) / 4];
      if (inStretch >= beamWidth / 50 + 1) continue;
      ++inStretch;
      const std::size_t hash = Hash(n);
      const auto [first, last] = seen.equal_range(hash);
      if (std::any_of(first, last, [&](const auto& e) { return SameState(kept[e.second], n); })) {
        continue;
      }
      seen.emplace(hash, kept.size());
      kept.push_back(n);
    }
    if (kept.empty()) {
      std::fprintf(stderr, "no route: every state died by pass %d\n", pass);
      return 1;
    }
    trail.reserve(kept.size());
    for (const Node& n : kept) trail.push_back({n.parent, n.choice});
    trails.push_back(std::move(trail));
    beam = std::move(kept);
  }
  std::fprintf(stderr, "no route within %d passes\n", maxPasses);
  return 1;
}
