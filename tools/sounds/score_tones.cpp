/*
 * Walks the rows with a running step count, repeats each part's pattern until its row is full, and
 * turns each note or hit into one tone. Positions stay in steps until Place converts them through
 * StepStart, so voices that meet on a step meet on the same sample.
 */
#include "tools/sounds/score_tones.h"

#include <algorithm>

namespace sounds {
namespace {

std::int64_t Ms(int ms) { return std::int64_t{ms} * kMusicRate / 1000; }

// C4 to B4 in thousandths of a hertz, from A4 = 440 Hz.
constexpr std::int64_t kOctaveFourMilliHz[12] = {261626, 277183, 293665, 311127, 329628, 349228,
                                                 369994, 391995, 415305, 440000, 466164, 493883};

std::int64_t RowSteps(const Score& score, const ScoreRow& row) {
  std::size_t steps = 0;
  for (const ScoreRow::Part& part : row.parts)
    steps = std::max(steps, score.patterns[part.pattern].steps.size());
  return static_cast<std::int64_t>(steps);
}

// One note or hit, from step `from` to step `to` of the tune.
PlacedTone Place(const Score& score, const ScoreVoice& v, std::int64_t from, std::int64_t to,
                 int key) {
  PlacedTone t;
  t.wave = v.wave;
  t.dutyPercent = v.dutyPercent;
  t.start = StepStart(score, from);
  const std::int64_t room = StepStart(score, to) - t.start;
  // A drum rings for its own length, even over later hits, cut only by the tune's end; a note
  // fills its steps.
  t.length = v.drum ? std::min(Ms(v.lengthMs), ScoreLength(score) - t.start) : room;
  // A note shorter than its envelope keeps a rise and a fall that fit it.
  t.release = std::clamp<std::int64_t>(Ms(v.releaseMs), 1, std::max<std::int64_t>(t.length / 2, 1));
  // The release is settled first, at most half the tone, and the attack gets the rest: in 10
  // samples, 1 ms each (11 samples) becomes 5 and 5.
  t.attack =
      std::clamp<std::int64_t>(Ms(v.attackMs), 1, std::max<std::int64_t>(t.length - t.release, 1));
  t.fall = Ms(v.fallMs);
  t.sustainPercent = v.fallMs > 0 ? v.sustainPercent : 100;
  t.fromCentiHz = v.drum ? std::int64_t{v.fromHz} * 100 : KeyCentiHz(key);
  t.toCentiHz = v.drum ? std::int64_t{v.toHz} * 100 : t.fromCentiHz;
  t.volumePercent = v.volumePercent;
  return t;
}

// The pattern played from step `first` for `steps` steps, over and over.
void PlacePart(const Score& score, const ScoreRow::Part& part, std::int64_t first,
               std::int64_t steps, std::vector<PlacedTone>& out) {
  const ScorePattern& p = score.patterns[part.pattern];
  const ScoreVoice& v = score.voices[part.voice];
  const auto length = static_cast<std::int64_t>(p.steps.size());
  // Each pass restarts the pattern and the row's end cuts the last: 4 steps in a row of 6 play 4,
  // then 2. The pattern needs a step, or begin would not advance.
  for (std::int64_t begin = 0; begin < steps; begin += length) {
    const std::int64_t end = std::min(begin + length, steps);
    for (std::int64_t i = begin; i < end; ++i) {
      const ScoreStep& step = p.steps[static_cast<std::size_t>(i - begin)];
      if (step.kind != ScoreStep::Kind::Note && step.kind != ScoreStep::Kind::Hit) continue;
      std::int64_t stop = i + 1;
      while (stop < end &&
             p.steps[static_cast<std::size_t>(stop - begin)].kind == ScoreStep::Kind::Hold) {
        ++stop;
      }
      const int key = std::clamp(step.key + part.transpose, 12, 107);
      out.push_back(Place(score, v, first + i, first + stop, key));
    }
  }
}

}  // namespace

std::int64_t KeyCentiHz(int key) {
  const int octave = key / 12 - 1;
  const std::int64_t milli = kOctaveFourMilliHz[key % 12];
  // An octave is a factor of two: key 57 is octave 3, so 440000 >> 1 gives 220 Hz.
  const std::int64_t scaled = octave >= 4 ? milli << (octave - 4) : milli >> (4 - octave);
  return (scaled + 5) / 10;
}

// Counts from the tune's start, so rounding does not build up: at tempo 120 with 4 steps a beat,
// step 1 is at 1378 (1378.125 cut) and step 8 at exactly 11025. Neither divisor may be zero.
std::int64_t StepStart(const Score& score, std::int64_t step) {
  return step * 60 * kMusicRate / (std::int64_t{score.tempo} * score.stepsPerBeat);
}

std::int64_t ScoreLength(const Score& score) {
  std::int64_t steps = 0;
  for (const ScoreRow& row : score.rows) steps += RowSteps(score, row);
  return StepStart(score, steps);
}

std::vector<PlacedTone> ScoreTones(const Score& score) {
  std::vector<PlacedTone> tones;
  std::int64_t first = 0;
  for (const ScoreRow& row : score.rows) {
    const std::int64_t steps = RowSteps(score, row);
    for (const ScoreRow::Part& part : row.parts) PlacePart(score, part, first, steps, tones);
    first += steps;
  }
  return tones;
}

}  // namespace sounds
