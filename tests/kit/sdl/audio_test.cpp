// The sound under the SDL kit: the mixer (pure), effects read from WAV
// files, and a device that plays what it is asked or stays out of the way.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/audio/audio_device.h"
#include "kit/sdl/audio/mixer.h"
#include "kit/sdl/audio/music_voice.h"
#include "kit/sdl/audio/wav_clip.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

Samples MixOf(Mixer& mixer, std::size_t frames) {
  Samples out(frames, 12345);  // whatever the buffer held before
  mixer.Mix(out);
  return out;
}

TEST(Mixer, SumsClampsRestartsAndScales) {
  const std::vector<Samples> clips = {
      {1000, -2000, 3000}, {500, -500}, {30000, -30000}, {20000, -20000}};
  // A step: start some clips, then mix a number of frames.
  struct Step {
    std::vector<std::size_t> start;
    std::size_t frames;
    Samples want;
  };
  const struct {
    const char* name;
    int volume;
    std::vector<Step> steps;
  } cases[] = {
      {"nothing playing is silence", 100, {{{}, 3, {0, 0, 0}}}},
      {"a clip, then silence", 100, {{{0}, 5, {1000, -2000, 3000, 0, 0}}}},
      {"two clips sum", 100, {{{0, 1}, 3, {1500, -2500, 3000}}}},
      {"the sum is clamped", 100, {{{2, 3}, 2, {32767, -32768}}}},
      {"the volume lowers the sum before it is clamped", 70, {{{2, 3}, 1, {24500}}}},
      {"asked twice, played once", 100, {{{0, 0}, 3, {1000, -2000, 3000}}}},
      {"asked again while playing: starts over",
       100,
       {{{0}, 2, {1000, -2000}}, {{0}, 4, {1000, -2000, 3000, 0}}}},
      {"a clip across buffers", 100, {{{0}, 1, {1000}}, {{}, 1, {-2000}}, {{}, 2, {3000, 0}}}},
      {"an unknown clip plays nothing", 100, {{{7}, 2, {0, 0}}}},
      {"half the volume is a quarter of the amplitude", 50, {{{0}, 3, {250, -500, 750}}}},
      {"volume 0 is silence", 0, {{{0}, 3, {0, 0, 0}}}},
      {"volume beyond 100 is 100", 250, {{{1}, 2, {500, -500}}}},
  };
  for (const auto& c : cases) {
    Mixer mixer(clips);
    mixer.SetVolume(c.volume);
    int step = 0;
    for (const Step& s : c.steps) {
      for (std::size_t clip : s.start) mixer.Start(clip);
      EXPECT_EQ(MixOf(mixer, s.frames), s.want) << c.name << ", step " << step++;
    }
  }
}

TEST(Mixer, StopAllSilencesEveryVoice) {
  Mixer mixer({{100, 100, 100}, {7, 7, 7}});
  mixer.Start(0);
  mixer.Start(1);
  EXPECT_TRUE(mixer.Playing());
  mixer.StopAll();
  EXPECT_FALSE(mixer.Playing());
  EXPECT_EQ(MixOf(mixer, 2), (Samples{0, 0}));
}

// The music voice's next n output samples.
std::vector<std::int64_t> Take(MusicVoice& music, std::size_t n) {
  std::vector<std::int64_t> out(n);
  for (std::int64_t& sample : out) sample = music.Next();
  return out;
}

// A tune whose sample i is i: where the voice is in it shows in what it
// plays (each sample lasts two output frames).
Samples Ramp(std::size_t n) {
  Samples tune(n);
  for (std::size_t i = 0; i < n; ++i) tune[i] = static_cast<std::int16_t>(i);
  return tune;
}

constexpr std::size_t kFade = MusicVoice::kFadeFrames;

TEST(MusicVoice, FadesInLoopsForeverAndFadesOut) {
  MusicVoice music({Samples(100, 8000)});
  music.SetVolume(100);
  EXPECT_TRUE(music.Silent());
  music.Play(0);
  const std::vector<std::int64_t> in = Take(music, kFade + 1000);
  EXPECT_EQ(in[0], 8000 / static_cast<std::int64_t>(kFade)) << "the first sample is the fade's";
  EXPECT_TRUE(std::is_sorted(in.begin(), in.begin() + kFade)) << "a straight rise";
  // Past the fade and round the 100-sample loop several times: full level.
  EXPECT_TRUE(std::all_of(in.begin() + kFade, in.end(), [](std::int64_t v) { return v == 8000; }));
  music.Stop();
  const std::vector<std::int64_t> out = Take(music, kFade + 10);
  EXPECT_GT(out[kFade / 2], 3000) << "fading, not cut";
  EXPECT_TRUE(std::is_sorted(out.rbegin() + 10, out.rend())) << "a straight fall";
  EXPECT_EQ(out.back(), 0);
  EXPECT_TRUE(music.Silent());
}

TEST(MusicVoice, TheSameTuneKeepsGoingAndAnotherStartsFromItsBeginning) {
  MusicVoice music({Ramp(5000), Samples(100, -6000)});
  music.SetVolume(100);
  music.Play(0);
  Take(music, 2000);  // 1000 samples in
  music.Play(0);      // a retry: no dip, no jump back
  EXPECT_EQ(Take(music, 2), (std::vector<std::int64_t>{1000, 1000}));
  music.Play(1);
  const std::vector<std::int64_t> change = Take(music, 2 * kFade + 2);
  EXPECT_GT(change[0], 900) << "the old tune fades out first";
  EXPECT_EQ(change[kFade - 1], 0);
  EXPECT_LT(change[kFade + 1], 0) << "then the new one fades in";
  EXPECT_EQ(change.back(), -6000);
}

// The page's tunes arrive after the game asked for one: silence until then,
// and from then on the tune from its beginning, fading in; one that arrives
// while the round is paused waits.
TEST(MusicVoice, ATuneThatArrivesLateStartsWhenItComes) {
  MusicVoice music;
  music.SetVolume(100);
  music.Play(1);
  const std::vector<std::int64_t> waiting = Take(music, 1000);
  EXPECT_TRUE(std::all_of(waiting.begin(), waiting.end(), [](std::int64_t v) { return v == 0; }));
  EXPECT_TRUE(music.Silent());
  music.SetTune(0, Samples(100, -3000));  // another tune: still nothing
  EXPECT_EQ(Take(music, 10), std::vector<std::int64_t>(10, 0));
  music.SetTune(1, Ramp(5000));
  const std::vector<std::int64_t> in = Take(music, kFade + 2);
  EXPECT_EQ(in[0], 0) << "from the tune's beginning";
  EXPECT_EQ(in.back(), static_cast<std::int64_t>(kFade + 1) / 2) << "at full level after the fade";
  EXPECT_LT(in[kFade / 2], static_cast<std::int64_t>(kFade / 4)) << "faded in";

  MusicVoice paused;
  paused.Play(0);
  paused.Pause(true);
  paused.SetTune(0, Samples(100, 8000));
  EXPECT_EQ(Take(paused, 100), std::vector<std::int64_t>(100, 0));
  paused.Pause(false);
  EXPECT_GT(Take(paused, kFade + 1).back(), 0);
}

TEST(MusicVoice, PausingOrMutingFadesOutAndKeepsThePlace) {
  for (const bool mute : {false, true}) {
    MusicVoice music({Ramp(20000)});
    music.SetVolume(100);
    music.Play(0);
    Take(music, 4000);
    if (mute)
      music.Hold(true);
    else
      music.Pause(true);
    const std::vector<std::int64_t> fading = Take(music, kFade);
    EXPECT_GT(fading[0], 1900) << "mute " << mute;
    EXPECT_EQ(fading.back(), 0) << "mute " << mute;
    EXPECT_TRUE(music.Silent()) << "mute " << mute;
    const std::vector<std::int64_t> held = Take(music, 5000);
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](std::int64_t v) { return v == 0; }));
    if (mute)
      music.Hold(false);
    else
      music.Pause(false);
    const std::vector<std::int64_t> back = Take(music, kFade + 1);
    // On from where the fade out ended: 4000 + kFade frames in.
    EXPECT_NEAR(static_cast<double>(back.back()), (4000.0 + 2 * kFade) / 2, 1.0) << "mute " << mute;
  }
}

TEST(Mixer, TheMusicHasItsOwnVolumeBesideTheEffects) {
  const struct {
    int effects;
    int music;
    std::int16_t want;  // an effect of 1000 over a tune at 8000
  } cases[] = {{100, 100, 9000}, {0, 100, 8000}, {100, 0, 1000}, {100, 50, 3000}, {50, 100, 8250}};
  for (const auto& c : cases) {
    Mixer mixer({Samples(5000, 1000)}, {Samples(5000, 8000)});
    mixer.SetVolume(c.effects);
    mixer.Music().SetVolume(c.music);
    mixer.Music().Play(0);
    MixOf(mixer, kFade);
    mixer.Start(0);
    EXPECT_EQ(MixOf(mixer, 1), Samples{c.want}) << c.effects << " " << c.music;
  }
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A 16-bit PCM WAV file's bytes, little-endian.
std::string Wav(int rate, int channels, const Samples& interleaved) {
  std::string out;
  auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const auto data = static_cast<std::uint32_t>(interleaved.size() * 2);
  out += "RIFF";
  put(36 + data, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate * channels * 2), 4);
  put(static_cast<std::uint32_t>(channels * 2), 2);
  put(16, 2);
  out += "data";
  put(data, 4);
  for (std::int16_t s : interleaved) put(static_cast<std::uint16_t>(s), 2);
  return out;
}

class AudioFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("audio-files-test-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  fs::path dir_;
};

TEST_F(AudioFiles, TheGamesOwnEffectsLoadSampleForSample) {
  for (int i = 0; i < kSoundCount; ++i) {
    const std::string name = SoundName(static_cast<Sound>(i));
    const fs::path path = fs::path(SOUNDS_DIR) / (name + ".wav");
    std::string why;
    const std::optional<Samples> clip = LoadWavClip(path.string(), AudioDevice::kRate, why);
    ASSERT_TRUE(clip.has_value()) << name << ": " << why;
    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(clip->size() * 2, bytes.size() - 44) << name;
    EXPECT_EQ(std::memcmp(clip->data(), bytes.data() + 44, bytes.size() - 44), 0) << name;
  }
}

// The tunes as the kit reads them: at half the device's rate, sample for
// sample as made, with no conversion that could differ between builds.
TEST_F(AudioFiles, TheGamesOwnTunesLoadSampleForSample) {
  for (int i = 0; i < kTuneCount; ++i) {
    const std::string name = TuneName(static_cast<Tune>(i));
    const fs::path path = fs::path(MUSIC_DIR) / (name + ".wav");
    std::string why;
    const std::optional<Samples> tune =
        LoadWavClip(path.string(), AudioDevice::kMusicRate, why, 300);
    ASSERT_TRUE(tune.has_value()) << name << ": " << why;
    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(tune->size() * 2, bytes.size() - 44) << name;
    EXPECT_EQ(std::memcmp(tune->data(), bytes.data() + 44, bytes.size() - 44), 0) << name;
    EXPECT_FALSE(LoadWavClip(path.string(), AudioDevice::kMusicRate, why).has_value())
        << name << " is longer than an effect may be";
  }
}

// An effect that starts or stops away from zero clicks as it starts and as
// it ends, and most of all when it is asked for again and starts over.
TEST_F(AudioFiles, TheGamesOwnEffectsStartAndEndInSilence) {
  for (int i = 0; i < kSoundCount; ++i) {
    const std::string name = SoundName(static_cast<Sound>(i));
    const fs::path path = fs::path(SOUNDS_DIR) / (name + ".wav");
    std::string why;
    const std::optional<Samples> clip = LoadWavClip(path.string(), AudioDevice::kRate, why);
    ASSERT_TRUE(clip.has_value() && !clip->empty()) << name << ": " << why;
    EXPECT_EQ(clip->front(), 0) << name << " starts with a click";
    EXPECT_EQ(clip->back(), 0) << name << " ends with a click";
  }
}

TEST_F(AudioFiles, OtherFormatsAreConvertedToMonoAtTheDevicesRate) {
  Samples stereo;
  for (int i = 0; i < 4410; ++i) stereo.insert(stereo.end(), {1000, 3000});
  std::string why;
  const auto clip = LoadWavClip(Write("stereo.wav", Wav(44100, 2, stereo)), 22050, why);
  ASSERT_TRUE(clip.has_value()) << why;
  EXPECT_NEAR(static_cast<double>(clip->size()), 2205.0, 20.0);
  EXPECT_NEAR((*clip)[clip->size() / 2], 2000, 20);
}

TEST_F(AudioFiles, BadFilesAreRefusedWithAReason) {
  const struct {
    const char* name;
    std::string bytes;  // empty: no file at all
  } cases[] = {
      {"missing.wav", ""},
      {"text.wav", "not a sound at all\n"},
      {"cut.wav", Wav(22050, 1, Samples(100, 5)).substr(0, 30)},
      {"ten-minutes.wav", Wav(8000, 1, Samples(8000 * 11, 0))},
  };
  for (const auto& c : cases) {
    const std::string path = c.bytes.empty() ? (dir_ / c.name).string() : Write(c.name, c.bytes);
    std::string why;
    EXPECT_FALSE(LoadWavClip(path, 22050, why).has_value()) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
}

// SDL's audio drivers are chosen by the environment; each case sets it.
class ScopedAudioDriver {
 public:
  explicit ScopedAudioDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  ~ScopedAudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(AudioDevice, ADriverThatFailsMeansSilenceNotAnError) {
  ScopedAudioDriver driver("no-such-driver");
  AudioDevice device;
  EXPECT_NE(device.Open(), "");
  device.Start({{1, 2, 3}}, 80, false);
  EXPECT_EQ(device.Play(0), -1);
  device.SetMuted(true);
  EXPECT_TRUE(device.Muted());
}

TEST(AudioDevice, MutedPlaysNothingAndALostDeviceIsSilent) {
  ScopedAudioDriver driver("dummy");
  AudioDevice device;
  ASSERT_EQ(device.Open(), "");
  device.Start({{1, 2, 3}}, 80, true);
  EXPECT_EQ(device.Play(0), 0);  // muted is the player's choice, not a failure
  device.SetMuted(false);
  EXPECT_EQ(device.Play(0), 0);
  EXPECT_FALSE(device.Lost(device.Id() + 1));  // someone else's device
  EXPECT_TRUE(device.Lost(device.Id()));
  EXPECT_EQ(device.Play(0), -1);
  device.Close();
  EXPECT_EQ(device.Play(0), -1);
}

// The disk driver writes what the device plays into a file, at the pace of
// a real device: an effect started shows up in it.
TEST(AudioDevice, WhatIsPlayedReachesTheDevice) {
  const fs::path file =
      fs::temp_directory_path() / ("audio-test-" + std::to_string(getpid()) + ".raw");
  ScopedAudioDriver driver("disk");
  setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
  AudioDevice device;
  ASSERT_EQ(device.Open(), "");
  device.Start({Samples(AudioDevice::kRate / 10, 20000)}, 100, false);
  ASSERT_EQ(device.Play(0), 0);
  // The device writes a buffer every 12 ms; a busy machine may take longer.
  bool heard = false;
  for (int tries = 0; tries < 200 && !heard; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string bytes = ReadBytes(file);
    heard = bytes.find("\x20\x4E") != std::string::npos;  // 20000, little-endian
  }
  device.Close();
  unsetenv("SDL_DISKAUDIOFILE");
  fs::remove(file);
  EXPECT_TRUE(heard);
}

// The music through the same disk driver: a tune asked for is heard, and
// muting leaves the music voice holding rather than the device cut short.
TEST(AudioDevice, TheMusicReachesTheDevice) {
  const fs::path file =
      fs::temp_directory_path() / ("audio-music-test-" + std::to_string(getpid()) + ".raw");
  ScopedAudioDriver driver("disk");
  setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
  AudioDevice device;
  ASSERT_EQ(device.Open(), "");
  device.SetMusicVolume(100);
  device.Start({}, 100, false, {Samples(AudioDevice::kMusicRate, 20000)});
  ASSERT_EQ(device.PlayMusic(0), 0);
  bool heard = false;
  for (int tries = 0; tries < 200 && !heard; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    heard = ReadBytes(file).find("\x20\x4E") != std::string::npos;  // 20000, little-endian
  }
  device.SetMuted(true);
  EXPECT_EQ(device.PauseMusic(true), 0);
  EXPECT_EQ(device.StopMusic(), 0);
  device.Close();
  EXPECT_EQ(device.PlayMusic(0), -1);
  unsetenv("SDL_DISKAUDIOFILE");
  fs::remove(file);
  EXPECT_TRUE(heard);
}

}  // namespace
}  // namespace kit
