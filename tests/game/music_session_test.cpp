// A whole winning session heard as the window would play it: the frame loop
// on the recording kit, and each pass's effects and music calls handed to
// the window's own mixer with the game's files, mixed a pass's worth of
// samples at a time (22050 / 60 a pass). The music is heard through the
// round, and from GAME CLEAR on only the clear sound is left. With
// SCROLL_RUNNER_SESSION_WAV set, the session is written there as a WAV file
// to listen to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/safe_file.h"
#include "kit/sdl/audio/audio_device.h"
#include "kit/sdl/audio/mixer.h"
#include "kit/sdl/audio/wav_clip.h"
#include "record/key_script.h"
#include "record/script_cursor.h"
#include "tests/support/game_harness.h"
#include "tools/sounds/wav_bytes.h"

namespace sr {
namespace {

using kit::AudioDevice;
using kit::Samples;

constexpr int kPassesPerSecond = 60;

std::string Example(const std::string& name) {
  std::ifstream in(std::string(EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Samples Load(const std::string& path, int rate, int maxSeconds) {
  std::string why;
  std::optional<Samples> samples = kit::LoadWavClip(path, rate, why, maxSeconds);
  EXPECT_TRUE(samples.has_value()) << path << ": " << why;
  return samples.value_or(Samples{});
}

// What one pass asked for of the music, applied to the mixer's voice.
void Apply(kit::MusicVoice& music, const std::string& call) {
  if (call == "stop") return music.Stop();
  if (call == "pause" || call == "resume") return music.Pause(call == "pause");
  for (int i = 0; i < kit::kTuneCount; ++i) {
    if (call == std::string("play ") + kit::TuneName(static_cast<kit::Tune>(i))) {
      return music.Play(static_cast<std::size_t>(i));
    }
  }
  ADD_FAILURE() << "no such music call: " << call;
}

struct Session {
  Samples audio;                // at AudioDevice::kRate
  std::size_t roundStarts = 0;  // sample of the pass the round started in
  std::size_t clearStarts = 0;  // sample of the pass that reached the goal
};

// win.keys up to GAME CLEAR, then two seconds on that screen. Effects at
// `effects` volume, the music at 80, as by default.
Session PlayWinningSession(int effects) {
  std::vector<Samples> clips;
  for (int i = 0; i < kit::kSoundCount; ++i) {
    clips.push_back(
        Load(std::string(SOUNDS_DIR) + "/" + kit::SoundName(static_cast<kit::Sound>(i)) + ".wav",
             AudioDevice::kRate, 10));
  }
  std::vector<Samples> tunes;
  for (int i = 0; i < kit::kTuneCount; ++i) {
    tunes.push_back(
        Load(std::string(MUSIC_DIR) + "/" + kit::TuneName(static_cast<kit::Tune>(i)) + ".wav",
             AudioDevice::kMusicRate, 300));
  }
  kit::Mixer mixer(std::move(clips), std::move(tunes));
  mixer.SetVolume(effects);
  mixer.Music().SetVolume(AudioDevice::kDefaultMusicVolume);

  testing::GameHarness h;
  h.kit.SetMusicLog(true);
  ParsedScript parsed = ParseKeyScript(Example("win.keys") + "120\n");
  EXPECT_FALSE(parsed.error.has_value());
  // The Enter that quits from GAME CLEAR goes; the two seconds stay.
  parsed.lines.erase(parsed.lines.end() - 2);
  Session session;
  std::size_t logged = 0;
  std::uint64_t pass = 0;
  for (ScriptCursor cursor(parsed.lines); cursor.HasPass(); cursor.Advance()) {
    const Scene scene = h.game.scene;
    h.kit.SetKeys(cursor.keys());
    RunPass(h.kit, h.game);
    if (scene == Scene::Menu && h.game.scene == Scene::Playing) {
      session.roundStarts = session.audio.size();
    }
    if (scene == Scene::Playing && h.game.scene == Scene::Cleared) {
      session.clearStarts = session.audio.size();
    }
    for (const kit::Sound sound : h.kit.Sounds()) mixer.Start(static_cast<std::size_t>(sound));
    for (; logged < h.kit.MusicLog().size(); ++logged) {
      Apply(mixer.Music(), h.kit.MusicLog()[logged]);
    }
    ++pass;
    const std::size_t end = pass * AudioDevice::kRate / kPassesPerSecond;
    Samples chunk(end - session.audio.size());
    mixer.Mix(chunk);
    session.audio.insert(session.audio.end(), chunk.begin(), chunk.end());
  }
  return session;
}

// Root mean square of [from, to), out of full scale.
double Level(const Samples& audio, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    const double sample = audio[i];
    sum += sample * sample;
  }
  return std::sqrt(sum / static_cast<double>(to - from)) / 32768.0;
}

TEST(MusicSession, HeardThroughTheRoundAndGoneAtGameClear) {
  const Session music = PlayWinningSession(0);
  const std::size_t second = AudioDevice::kRate;
  ASSERT_GT(music.clearStarts, music.roundStarts + 40 * second);
  // Every second of the title and of the round holds music.
  EXPECT_GT(Level(music.audio, 0, music.roundStarts), 0.0) << "the title";
  for (std::size_t at = music.roundStarts; at + second <= music.clearStarts; at += second) {
    EXPECT_GT(Level(music.audio, at, at + second), 0.02) << "second " << at / second;
  }
  // The stop fades over 20 ms; then nothing but silence.
  const std::size_t faded = music.clearStarts + second / 60 + kit::MusicVoice::kFadeFrames;
  ASSERT_LT(faded, music.audio.size());
  EXPECT_EQ(Level(music.audio, faded, music.audio.size()), 0.0);

  // With the effects as by default, GAME CLEAR sounds the clear alone.
  const Session both = PlayWinningSession(80);
  EXPECT_GT(Level(both.audio, faded, faded + second / 4), 0.0) << "the clear sound";
  if (const char* path = std::getenv("SCROLL_RUNNER_SESSION_WAV")) {
    EXPECT_EQ(base::WriteFileAtomically(path, sounds::WavBytes(both.audio, AudioDevice::kRate)), "")
        << path;
  }
}

}  // namespace
}  // namespace sr
