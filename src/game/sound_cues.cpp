#include "game/sound_cues.h"

#include <algorithm>

#include "stage/hazard_zones.h"
#include "stage/heights.h"
#include "stage/scrolling.h"
#include "stage/vertical_motion.h"

namespace sr {
namespace {

using kit::Sound;

bool InAir(JumpPhase phase) {
  return phase == JumpPhase::GroundJump || phase == JumpPhase::PlatformJump;
}

// A round that ends is reset within the same pass, so what ended it is
// worked out again from the state before: the pass's two movement steps on
// a copy, then the spikes' own zones. What touched no spike fell out
// through a hole.
bool LostOnSpikes(const Game& before, const Game& after) {
  RoundState moved = before.round;
  HorizontalStep(moved, after.input);
  VerticalStep(moved, after.input);
  return std::any_of(hazardZones.begin(), hazardZones.end(), [&moved](const HazardZone& zone) {
    return zone.Contains(moved.worldX, moved.playerY);
  });
}

void RoundCues(const Game& before, const Game& after, std::vector<Sound>& cues) {
  const RoundState& was = before.round;
  const RoundState& is = after.round;
  // Phases and heights only change in a play pass; a pass that ends the
  // round leaves a fresh one standing on the ground, which cues nothing.
  if (InAir(is.jumpPhase) && is.jumpPhase != was.jumpPhase) cues.push_back(Sound::Jump);
  if (is.jumpPhase == JumpPhase::OnPlatform && was.jumpPhase != JumpPhase::OnPlatform) {
    cues.push_back(Sound::Land);
  }
  // Only sinking through a hole leaves the hero below the ground after a
  // pass; the first such pass is the drop.
  if (is.jumpPhase == JumpPhase::OnGround && is.trackY > kGroundY && was.trackY <= kGroundY) {
    cues.push_back(Sound::Drop);
  }

  const bool roundEnded =
      before.scene == Scene::Playing && !before.paused && after.scene != Scene::Playing;
  if (!roundEnded) return;
  if (after.scene == Scene::Cleared) {
    cues.push_back(Sound::Clear);
  } else if (LostOnSpikes(before, after)) {
    cues.push_back(Sound::Spike);
  }
}

}  // namespace

std::vector<Sound> SoundCues(const Game& before, const Game& after) {
  std::vector<Sound> cues;
  if (before.scene == Scene::Menu) {
    if (after.menu.menuCursor != before.menu.menuCursor) cues.push_back(Sound::MenuMove);
    // Enter always acts on the lit entry, quitting included.
    if (Pressed(after.input, Key::Enter)) cues.push_back(Sound::MenuChoose);
  }
  RoundCues(before, after, cues);
  // Instructions, game over and a paused round all go back the same way.
  if (after.scene == Scene::Menu && before.scene != Scene::Menu) cues.push_back(Sound::Back);
  return cues;
}

}  // namespace sr
