#include "game/sound_cues.h"

#include <array>
#include <optional>

namespace sr {
namespace {

using kit::Sound;

struct EndSound {
  RoundEnd end;
  std::optional<Sound> sound;
};

// The sound of each way a round ends. Falling out of the screen is silent:
// the drop sounded when the sinking began.
// clang-format off
constexpr std::array<EndSound, 4> kEndSounds = {{
    {RoundEnd::None,   std::nullopt},
    {RoundEnd::Spikes, Sound::Spike},
    {RoundEnd::Fell,   std::nullopt},
    {RoundEnd::Goal,   Sound::Clear},
}};
// clang-format on

std::optional<Sound> EndSoundOf(RoundEnd end) {
  for (const EndSound& row : kEndSounds) {
    if (row.end == end) return row.sound;
  }
  return std::nullopt;
}

void RoundCues(const PlayPassResult& pass, std::vector<Sound>& cues) {
  // A pass that ends the round sounds only its end: the round starts afresh
  // within that pass, so a jump or a drop on the way is never seen.
  if (pass.end != RoundEnd::None) {
    if (const std::optional<Sound> sound = EndSoundOf(pass.end)) cues.push_back(*sound);
    return;
  }
  if (pass.jumped) cues.push_back(Sound::Jump);
  if (pass.landed) cues.push_back(Sound::Land);
  if (pass.sank) cues.push_back(Sound::Drop);
}

}  // namespace

std::vector<Sound> SoundCues(const Game& before, const Game& after) {
  std::vector<Sound> cues;
  if (before.scene == Scene::Menu) {
    if (after.menu.menuCursor != before.menu.menuCursor) cues.push_back(Sound::MenuMove);
    // Enter always acts on the lit entry, quitting included.
    if (Pressed(after.input, Key::Enter)) cues.push_back(Sound::MenuChoose);
  }
  // Retry starts a round as the menu's choice does.
  if (after.scene == Scene::Playing && Pressed(after.input, Key::Retry)) {
    cues.push_back(Sound::MenuChoose);
  }
  RoundCues(after.playPass, cues);
  // Instructions, game over and a paused round all go back the same way.
  if (after.scene == Scene::Menu && before.scene != Scene::Menu) cues.push_back(Sound::Back);
  return cues;
}

}  // namespace sr
