#include "tools/sounds/synth.h"

#include <algorithm>

namespace sounds {
namespace {

constexpr std::int64_t kFull = 32767;
constexpr std::int64_t kUnity = 65536;                   // envelope at full strength
constexpr std::uint64_t kTurn = std::uint64_t{1} << 32;  // one period of the phase
// The noise generator: 15 bits, fed back from its two lowest, started from a
// fixed value so that every run makes the same noise.
constexpr std::uint32_t kNoiseSeed = 0x6E3A;

std::int64_t Samples(int ms) { return std::int64_t{ms} * kSampleRate / 1000; }

// Every tone rises from silence and falls back to it over at least this
// long, whatever its own attack and decay: a wave that starts or stops at
// full strength clicks, in the middle of an effect as much as at its ends.
constexpr int kLeastRampMs = 1;

// Phase step per sample at sample i of n. A steady pitch keeps its
// hundredths of a hertz (a tune's notes are seldom whole hertz); a sweep
// moves in a straight line between whole-hertz pitches.
std::uint64_t PhaseStep(const PlacedTone& t, std::int64_t i, std::int64_t n, int rate) {
  const auto perSecond = static_cast<std::uint64_t>(rate);
  if (t.fromCentiHz == t.toCentiHz) {
    return static_cast<std::uint64_t>(t.fromCentiHz) * kTurn / (perSecond * 100);
  }
  const std::uint64_t span = n > 1 ? static_cast<std::uint64_t>(n - 1) : 1;
  const std::uint64_t at = static_cast<std::uint64_t>(i);
  const auto fromHz = static_cast<std::uint64_t>(t.fromCentiHz / 100);
  const auto toHz = static_cast<std::uint64_t>(t.toCentiHz / 100);
  const std::uint64_t hz = fromHz * (span - std::min(at, span)) + toHz * std::min(at, span);
  return hz * kTurn / (span * perSecond);
}

// 0 .. kUnity: a straight rise over the attack, a straight fall to the
// sustain, and a straight fall to silence over the release.
std::int64_t Envelope(std::int64_t i, const PlacedTone& t) {
  const std::int64_t sustain = kUnity * t.sustainPercent / 100;
  std::int64_t level = kUnity;
  if (i < t.attack) {
    level = i * kUnity / t.attack;
  } else if (i < t.attack + t.fall) {
    level = kUnity - (i - t.attack) * (kUnity - sustain) / t.fall;
  } else if (t.fall > 0) {
    level = sustain;
  }
  if (i >= t.length - t.release) level = std::min(level, (t.length - 1 - i) * kUnity / t.release);
  return level;
}

class Oscillator {
 public:
  explicit Oscillator(const PlacedTone& tone) : tone_(tone) {}

  // The wave at the current phase, -kFull .. kFull, then one step on.
  std::int64_t Next(std::uint64_t step) {
    const std::int64_t value = Value();
    const std::uint64_t next = phase_ + step;
    if (next >= kTurn && tone_.wave == Wave::Noise) ClockNoise();
    phase_ = next % kTurn;
    return value;
  }

 private:
  std::int64_t Value() const {
    switch (tone_.wave) {
      case Wave::Square: {
        // The shorter part of the period swings to full scale and the longer
        // one only as far as keeps the average at zero: a narrow pulse adds
        // no offset that would thump as the envelope moves.
        const std::int64_t duty = tone_.dutyPercent;
        const std::int64_t high = duty <= 50 ? kFull : kFull * (100 - duty) / duty;
        const std::int64_t low = duty >= 50 ? kFull : kFull * duty / (100 - duty);
        const bool isHigh = phase_ * 100 < kTurn * static_cast<std::uint64_t>(duty);
        return isHigh ? high : -low;
      }
      case Wave::Triangle: {
        // Up over the first half of the period, down over the second.
        const std::int64_t half = static_cast<std::int64_t>(kTurn / 2);
        const std::int64_t p = static_cast<std::int64_t>(phase_);
        const std::int64_t rise = p < half ? p : 2 * half - p;  // 0 .. half
        return rise * 2 * kFull / half - kFull;
      }
      case Wave::Noise:
        return (noise_ & 1u) != 0 ? kFull : -kFull;
    }
    return 0;
  }

  void ClockNoise() {
    const std::uint32_t bit = (noise_ ^ (noise_ >> 1)) & 1u;
    noise_ = (noise_ >> 1) | (bit << 14);
  }

  const PlacedTone& tone_;
  std::uint64_t phase_ = 0;
  std::uint32_t noise_ = kNoiseSeed;
};

}  // namespace

std::vector<std::int16_t> Render(const std::vector<PlacedTone>& tones, int rate,
                                 std::int64_t total) {
  for (const PlacedTone& t : tones) total = std::max(total, t.start + t.length);
  std::vector<std::int64_t> sum(static_cast<std::size_t>(total), 0);

  for (const PlacedTone& t : tones) {
    Oscillator oscillator(t);
    for (std::int64_t i = 0; i < t.length; ++i) {
      const std::int64_t wave = oscillator.Next(PhaseStep(t, i, t.length, rate));
      sum[static_cast<std::size_t>(t.start + i)] +=
          wave * Envelope(i, t) * t.volumePercent / (kUnity * 100);
    }
  }

  std::vector<std::int16_t> samples(sum.size());
  std::transform(sum.begin(), sum.end(), samples.begin(), [](std::int64_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -kFull - 1, kFull));
  });
  return samples;
}

std::vector<std::int16_t> Synthesize(const std::vector<Tone>& tones) {
  std::vector<PlacedTone> placed;
  for (const Tone& t : tones) {
    PlacedTone p;
    p.wave = t.wave;
    p.dutyPercent = t.dutyPercent;
    p.start = Samples(t.startMs);
    p.length = Samples(t.lengthMs);
    p.attack = Samples(std::max(t.attackMs, kLeastRampMs));
    p.release = Samples(std::max(t.decayMs, kLeastRampMs));
    p.fromCentiHz = std::int64_t{t.fromHz} * 100;
    p.toCentiHz = std::int64_t{t.toHz} * 100;
    p.volumePercent = t.volumePercent;
    placed.push_back(p);
  }
  return Render(placed, kSampleRate, 0);
}

}  // namespace sounds
