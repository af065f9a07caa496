// The text score of one tune: its tempo, its voices (the synthesiser's waves
// with an envelope for every note), patterns of notes or drum hits, and the
// rows that play patterns together, in order, the whole looping. See
// README.md for the format.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sounds/sound_source.h"

namespace sounds {

// Every tune is made at this rate, 16-bit mono: half the effects' rate
// keeps the files small, and the notes stay far below its limit.
inline constexpr int kMusicRate = 11025;

struct ScoreVoice {
  std::string name;
  Wave wave = Wave::Square;
  int dutyPercent = 50;
  // A drum has a pitch (or sweep) and a length of its own, and its patterns
  // hold hits; any other voice plays the notes of its patterns.
  bool drum = false;
  int fromHz = 0;
  int toHz = 0;
  int lengthMs = 0;
  int attackMs = 1;
  int fallMs = 0;  // from full strength down to the sustain
  int sustainPercent = 100;
  int releaseMs = 1;  // down to silence at each note's end
  int volumePercent = 0;
};

struct ScoreStep {
  enum class Kind { Rest, Hold, Note, Hit };
  Kind kind = Kind::Rest;
  int key = 0;  // notes only: semitones, 60 for C4 (middle C), 69 for A4
};

struct ScorePattern {
  std::string name;
  std::size_t voice = 0;
  std::vector<ScoreStep> steps;
};

// Patterns that start together; the row lasts as long as its longest one,
// and a shorter one repeats to fill it.
struct ScoreRow {
  struct Part {
    std::size_t pattern = 0;
    std::size_t voice = 0;  // the pattern's own, or another of the same kind
    int transpose = 0;      // semitones, for notes
  };
  std::vector<Part> parts;
};

struct Score {
  int tempo = 0;         // beats a minute
  int stepsPerBeat = 0;  // each token of a pattern is one step
  std::vector<ScoreVoice> voices;
  std::vector<ScorePattern> patterns;
  std::vector<ScoreRow> rows;
};

// Reads a score's text; fileName only names it in errors. Throws
// SourceError at the first mistake.
Score ParseScore(std::string_view text, const std::string& fileName);

}  // namespace sounds
