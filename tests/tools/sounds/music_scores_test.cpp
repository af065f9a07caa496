// The game's tunes, rendered from their scores as the build does: each a
// loop of a minute or more that never clips, sits well below the effects,
// starts and ends in silence, and is a tune of its own; and the score
// format's timing, pitch and mistakes on small scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "tools/sounds/score_source.h"
#include "tools/sounds/score_tones.h"
#include "tools/sounds/sound_source.h"
#include "tools/sounds/synth.h"

namespace sounds {
namespace {

using Samples = std::vector<std::int16_t>;

constexpr int kFull = 32767;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Rendered {
  std::string name;
  Score score;
  Samples samples;
};

Rendered RenderTune(kit::Tune tune) {
  const std::string name = kit::TuneName(tune);
  Rendered r{
      name,
      ParseScore(ReadText(std::string(SOURCES_DIR) + "/music/" + name + ".txt"), name + ".txt"),
      {}};
  r.samples = Render(ScoreTones(r.score), kMusicRate, ScoreLength(r.score));
  return r;
}

std::vector<Rendered> AllTunes() {
  std::vector<Rendered> tunes;
  for (int i = 0; i < kit::kTuneCount; ++i) tunes.push_back(RenderTune(static_cast<kit::Tune>(i)));
  return tunes;
}

double Rms(const Samples& samples) {
  double squares = 0;
  for (const std::int16_t s : samples) squares += static_cast<double>(s) * s;
  return std::sqrt(squares / static_cast<double>(samples.size()));
}

int Peak(const Samples& samples, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

TEST(Tunes, EachLoopsForAMinuteOrMoreWithoutClippingAndBelowTheEffects) {
  double effects = 0;
  for (int i = 0; i < kit::kSoundCount; ++i) {
    const std::string name = kit::SoundName(static_cast<kit::Sound>(i));
    effects += Rms(Synthesize(
        ParseSoundSource(ReadText(std::string(SOURCES_DIR) + "/" + name + ".txt"), name + ".txt")));
  }
  effects /= kit::kSoundCount;

  for (const Rendered& t : AllTunes()) {
    const Samples& s = t.samples;
    EXPECT_GE(s.size(), std::size_t{60} * kMusicRate) << t.name << " is shorter than a minute";
    EXPECT_EQ(static_cast<std::int64_t>(s.size()), ScoreLength(t.score)) << t.name;
    // Nothing reaches full scale (nothing was clipped), and there is room
    // left for the effects on top.
    EXPECT_LT(Peak(s, 0, s.size()), kFull * 6 / 10) << t.name;
    EXPECT_LT(Rms(s), effects * 0.6) << t.name << " would drown the effects";
    EXPECT_GT(Rms(s), effects * 0.2) << t.name << " is too quiet to hear";
  }
}

// The largest step from one sample to the next in [from, to): a click is a
// jump.
int LargestStep(const Samples& s, std::size_t from, std::size_t to) {
  int largest = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    largest = std::max(largest, std::abs(s[i] - s[i - 1]));
  return largest;
}

// The tune's end runs into its start: both must be silence with a fade
// either side, or every loop clicks.
TEST(Tunes, TheLoopJoinsInSilence) {
  constexpr std::size_t kOneMs = kMusicRate / 1000;
  for (const Rendered& t : AllTunes()) {
    const Samples& s = t.samples;
    ASSERT_GT(s.size(), kOneMs * 2) << t.name;
    EXPECT_EQ(s.front(), 0) << t.name;
    EXPECT_EQ(s.back(), 0) << t.name;
    EXPECT_LT(LargestStep(s, 0, kOneMs), kFull / 20) << t.name << " starts with a click";
    EXPECT_LT(LargestStep(s, s.size() - kOneMs, s.size()), kFull / 20)
        << t.name << " stops with a click";
  }
}

// Each tune is its own, and within a tune the bars change: a loop of a
// few bars repeated would pass every test above.
TEST(Tunes, DifferFromEachOtherAndFromBarToBar) {
  const std::vector<Rendered> tunes = AllTunes();
  for (std::size_t a = 0; a < tunes.size(); ++a) {
    for (std::size_t b = a + 1; b < tunes.size(); ++b) {
      const std::size_t n = std::min(tunes[a].samples.size(), tunes[b].samples.size());
      std::size_t same = 0;
      for (std::size_t i = 0; i < n; ++i) same += tunes[a].samples[i] == tunes[b].samples[i];
      EXPECT_LT(same, n / 2) << tunes[a].name << " and " << tunes[b].name;
    }
  }
  for (const Rendered& t : tunes) {
    const std::int64_t barSteps = std::int64_t{t.score.stepsPerBeat} * 4;
    std::set<Samples> bars;
    std::int64_t count = 0;
    for (std::int64_t step = 0; StepStart(t.score, step + barSteps) <= ScoreLength(t.score);
         step += barSteps, ++count) {
      const auto from = t.samples.begin() + StepStart(t.score, step);
      bars.insert(Samples(from, from + (StepStart(t.score, 1) * barSteps)));
    }
    EXPECT_GE(static_cast<std::int64_t>(bars.size()) * 4, count * 3)
        << t.name << ": " << bars.size() << " different bars of " << count;
  }
}

// Zero crossings upward in [from, to): how many periods the wave made.
int Periods(const Samples& s, std::size_t from, std::size_t to) {
  int periods = 0;
  for (std::size_t i = from + 1; i < to; ++i) periods += s[i - 1] < 0 && s[i] >= 0;
  return periods;
}

TEST(Scores, StepsTempoPitchAndTransposition) {
  // 60 beats a minute, one step a beat: every step is a second.
  const Score score = ParseScore(
      "tempo 60\nsteps 1\n"
      "voice v\nwave square\nvolume 50 %\n"
      "pattern p v\nA4 - . A5   # two seconds of A, a rest, a second an octave up\n"
      "play p\nplay p-12\n",
      "small.txt");
  ASSERT_EQ(ScoreLength(score), 8 * kMusicRate);
  const Samples s = Render(ScoreTones(score), kMusicRate, ScoreLength(score));
  const auto second = [](int n) { return static_cast<std::size_t>(n) * kMusicRate; };
  EXPECT_NEAR(Periods(s, second(0), second(2)), 880, 2);
  EXPECT_EQ(Peak(s, second(2) + 100, second(3)), 0) << "the rest";
  EXPECT_NEAR(Periods(s, second(3), second(4)), 880, 2);
  EXPECT_NEAR(Periods(s, second(4), second(6)), 440, 2) << "an octave down";
  EXPECT_NEAR(Periods(s, second(7), second(8)), 440, 2);
  EXPECT_EQ(KeyCentiHz(60), 26163) << "middle C";
  EXPECT_EQ(KeyCentiHz(69 - 24), 11000);
}

TEST(Scores, AShorterPatternRepeatsToFillItsRow) {
  const Score score = ParseScore(
      "tempo 120\nsteps 4\n"
      "voice lead\nwave triangle\nvolume 40 %\n"
      "voice kick\nwave triangle\npitch 150 Hz -> 50 Hz\nlength 50 ms\nvolume 40 %\n"
      "pattern tune lead\nC5 - - - - - - - - - - - - - - -\n"
      "pattern beat kick\nx . . .\n"
      "play tune beat\n",
      "fill.txt");
  const std::vector<PlacedTone> tones = ScoreTones(score);
  ASSERT_EQ(tones.size(), 5u);  // the note and four kicks
  EXPECT_EQ(tones[4].start, StepStart(score, 12));
}

TEST(Scores, MistakesNameTheirLine) {
  const std::string head = "tempo 100\nsteps 4\nvoice v\nwave square\nvolume 10 %\n";
  const struct {
    const char* what;
    std::string text;
    const char* wanted;
  } cases[] = {
      {"no tempo", "steps 4\nvoice v\nwave square\nvolume 10 %\npattern p v\nC4\nplay p\n",
       "bad.txt: no tempo"},
      {"a note that is not one", head + "pattern p v\nC4 H4\nplay p\n", "bad.txt:7: 'H4'"},
      {"a hit on a voice with notes", head + "pattern p v\nx\nplay p\n", "bad.txt:7: 'x'"},
      {"an unknown pattern", head + "pattern p v\nC4\nplay q\n", "bad.txt:8: no pattern named 'q'"},
      {"an unknown voice", head + "pattern p w\n", "bad.txt:6: no voice named 'w'"},
      {"a drum without a length",
       "tempo 100\nsteps 4\nvoice d\nwave noise\npitch 900 Hz\n"
       "volume 5 %\nplay\n",
       "bad.txt:3: a drum voice"},
      {"nothing played", head + "pattern p v\nC4\n", "bad.txt: nothing is played"},
      {"a unit missing", head + "attack 5\n", "bad.txt:6: attack wants"},
  };
  for (const auto& c : cases) {
    try {
      ParseScore(c.text, "bad.txt");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const SourceError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.wanted, 0), 0u) << c.what << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace sounds
