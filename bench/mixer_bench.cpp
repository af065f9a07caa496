// The mixer's work for one pass's worth of sound (22050 / 60 frames, in the
// device's 256-frame buffers), with a jump sounding every 40 buffers, with
// and without a tune playing. It runs on the audio thread, beside the
// game's passes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kit/sdl/audio/audio_device.h"
#include "kit/sdl/audio/mixer.h"
#include "kit/sdl/audio/wav_clip.h"

namespace {

kit::Samples Load(const std::string& name, int rate, int maxSeconds) {
  std::string why;
  auto samples =
      kit::LoadWavClip(std::string(BENCH_ASSETS_DIR) + "/" + name, rate, why, maxSeconds);
  return samples ? *samples : kit::Samples{};
}

void BM_MixAPassOfSound(benchmark::State& state) {
  const bool music = state.range(0) != 0;
  kit::Mixer mixer({Load("sounds/jump.wav", kit::AudioDevice::kRate, 10)},
                   {Load("music/title.wav", kit::AudioDevice::kMusicRate, 300)});
  if (music) mixer.Music().Play(0);
  std::vector<std::int16_t> buffer(kit::AudioDevice::kBufferFrames);
  constexpr int kFramesAPass = kit::AudioDevice::kRate / 60;
  int buffers = 0;
  int frames = 0;
  for (auto _ : state) {
    for (frames += kFramesAPass; frames >= kit::AudioDevice::kBufferFrames;
         frames -= kit::AudioDevice::kBufferFrames) {
      if (buffers++ % 40 == 0) mixer.Start(0);
      mixer.Mix(buffer);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_MixAPassOfSound)->Arg(0)->Arg(1)->ArgName("music");

}  // namespace
