// What the kit was last asked to do with the music (game/music_cues.h), so
// that each change is asked for once. No pass of the game reads it.
#pragma once

namespace sr {

enum class MusicAsked {
  Nothing,      // not yet, or not since a practice's unseen passes
  Title,        // the title's tune
  Round,        // the stage's tune, playing
  RoundPaused,  // the stage's tune, holding its place
  Stopped,      // faded out at the goal
};

}  // namespace sr
