#include "game/music_cues.h"

#include <optional>

namespace sr {
namespace {

using kit::Tune;

constexpr Tune kStageTunes[] = {Tune::Meadow, Tune::Caves, Tune::Sky};

// Where the music should stand once the pass is over; none: as it is.
std::optional<MusicAsked> Wanted(const Game& game) {
  // The first start's question comes before any music.
  if (game.paused && game.held.shown == HeldMenu::Language) return std::nullopt;
  switch (game.scene) {
    case Scene::Menu:
    case Scene::HowToPlay:
      return MusicAsked::Title;
    case Scene::Playing:
      if (game.paused) return MusicAsked::RoundPaused;
      // A round about to start (a retry from a round's end, the pause menu's
      // restart) asks for its tune in its first pass.
      if (game.roundPasses == 0 || game.retryNext) return std::nullopt;
      return MusicAsked::Round;
    case Scene::Cleared:
      return MusicAsked::Stopped;
    case Scene::GameOver:
      return std::nullopt;
  }
  return std::nullopt;
}

// The pass ran a round's first play pass: from the title, after a retry from
// a round's end, or retry pressed in play.
bool RoundBegan(const Game& before, const Game& after) {
  if (before.paused || after.roundPasses != 1) return false;
  return before.roundPasses != 1 || Pressed(after.input, Key::Retry);
}

void PlayRoundTune(kit::Kit& kit, const Game& game) {
  kit.PlayMusic(StageTune(*game.stage));
  kit.PauseMusic(false);
}

}  // namespace

Tune StageTune(const Stage& stage) {
  for (const Tune tune : kStageTunes) {
    if (stage.header.tune == kit::TuneName(tune)) return tune;
  }
  return Tune::Meadow;
}

void CueMusic(kit::Kit& kit, const Game& before, Game& after) {
  // The practice's route runs unseen from here: its round asks afresh once
  // it shows.
  if (after.practice.catchingUp()) {
    after.music = MusicAsked::Nothing;
    return;
  }
  const std::optional<MusicAsked> wanted = Wanted(after);
  if (!wanted) return;
  const MusicAsked asked = after.music;
  switch (*wanted) {
    case MusicAsked::Nothing:
      break;
    case MusicAsked::Title:
      if (asked != MusicAsked::Title) kit.PlayMusic(Tune::Title);
      break;
    case MusicAsked::Round:
      if (RoundBegan(before, after) ||
          (asked != MusicAsked::Round && asked != MusicAsked::RoundPaused)) {
        PlayRoundTune(kit, after);
      } else if (asked == MusicAsked::RoundPaused) {
        kit.PauseMusic(false);
      }
      break;
    case MusicAsked::RoundPaused:
      if (asked == MusicAsked::Round) {
        kit.PauseMusic(true);
      } else if (asked != MusicAsked::RoundPaused) {
        // Paused before the round's tune was asked for: it waits, held.
        kit.PlayMusic(StageTune(*after.stage));
        kit.PauseMusic(true);
      }
      break;
    case MusicAsked::Stopped:
      if (asked != MusicAsked::Stopped) kit.StopMusic();
      break;
  }
  after.music = *wanted;
}

}  // namespace sr
