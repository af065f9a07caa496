// make-sounds: builds the game's sound effects from the text sources kept
// beside this file (one NAME.txt per effect, see README.md), as 16-bit mono
// WAV files, so every effect can be read, edited and diffed; with --music,
// the game's tunes from their scores (music/NAME.txt) the same way.
//
//   make-sounds [--music] SOURCE_DIR OUT_DIR             writes OUT_DIR/NAME.wav
//   make-sounds --check [--music] SOURCE_DIR SOUNDS_DIR  rebuilds them in
//       memory and compares them byte for byte with the files in SOUNDS_DIR
//
// Exit status: 0 success (or all match), 1 some files differ or are missing
// (one line each), 2 bad usage, a broken source or a file not written.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/log_line.h"
#include "base/safe_file.h"
#include "kit/kit.h"
#include "tools/sounds/score_source.h"
#include "tools/sounds/score_tones.h"
#include "tools/sounds/sound_source.h"
#include "tools/sounds/synth.h"
#include "tools/sounds/wav_bytes.h"

namespace {

namespace fs = std::filesystem;

void Log(const std::string& line) { base::WriteLogLine("make-sounds", line); }

constexpr std::size_t kMaxFileBytes = std::size_t{16} * 1024 * 1024;
constexpr std::size_t kWavHeaderBytes = 44;

struct Effect {
  std::string name;  // as the game asks for it: "jump", "title"
  std::vector<std::int16_t> samples;
  int rate = 0;
  std::string bytes;
};

std::string ReadSource(const fs::path& source) {
  const base::ReadResult read = base::ReadFileStart(source.string(), kMaxFileBytes);
  if (!read.text) {
    throw sounds::SourceError(source.filename().string() + ": cannot read: " +
                              (read.missing ? std::string("no such file") : read.error));
  }
  return *read.text;
}

// Every effect the game plays, from its source; throws SourceError.
std::vector<Effect> BuildEffects(const fs::path& sourceDir) {
  std::vector<Effect> effects;
  for (int i = 0; i < kit::kSoundCount; ++i) {
    const std::string name = kit::SoundName(static_cast<kit::Sound>(i));
    const fs::path source = sourceDir / (name + ".txt");
    Effect effect{name, {}, sounds::kSampleRate, {}};
    effect.samples = sounds::Synthesize(
        sounds::ParseSoundSource(ReadSource(source), source.filename().string()));
    effect.bytes = sounds::WavBytes(effect.samples, effect.rate);
    effects.push_back(std::move(effect));
  }
  return effects;
}

// Every tune the game plays, from its score; throws SourceError.
std::vector<Effect> BuildTunes(const fs::path& sourceDir) {
  std::vector<Effect> tunes;
  for (int i = 0; i < kit::kTuneCount; ++i) {
    const std::string name = kit::TuneName(static_cast<kit::Tune>(i));
    const fs::path source = sourceDir / (name + ".txt");
    const sounds::Score score = sounds::ParseScore(ReadSource(source), source.filename().string());
    Effect tune{name, {}, sounds::kMusicRate, {}};
    tune.samples = sounds::Render(sounds::ScoreTones(score), tune.rate, sounds::ScoreLength(score));
    tune.bytes = sounds::WavBytes(tune.samples, tune.rate);
    tunes.push_back(std::move(tune));
  }
  return tunes;
}

// Length, loudest sample and average loudness: enough to see at a glance
// that an effect is neither silent nor clipping.
void Describe(const Effect& effect) {
  double squares = 0;
  int peak = 0;
  for (const std::int16_t s : effect.samples) {
    squares += static_cast<double>(s) * s;
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  const double rms =
      effect.samples.empty() ? 0 : std::sqrt(squares / static_cast<double>(effect.samples.size()));
  std::printf("  %-7s %5zu ms  peak %3d %%  rms %3d %%  %6zu bytes\n", effect.name.c_str(),
              effect.samples.size() * 1000 / static_cast<std::size_t>(effect.rate),
              peak * 100 / 32767, static_cast<int>(rms * 100 / 32767), effect.bytes.size());
}

int Write(const std::vector<Effect>& effects, const fs::path& outDir) {
  std::error_code error;
  fs::create_directories(outDir, error);
  if (error) {
    Log("cannot create " + outDir.string() + ": " + error.message());
    return 2;
  }
  for (const Effect& effect : effects) {
    const std::string path = (outDir / (effect.name + ".wav")).string();
    if (const std::string why = base::WriteFileAtomically(path, effect.bytes); !why.empty()) {
      Log(why);
      return 2;
    }
    Describe(effect);
  }
  std::printf("make-sounds: wrote %zu sounds to %s\n", effects.size(), outDir.string().c_str());
  return 0;
}

std::string Difference(const std::string& found, const std::string& wanted) {
  if (found.size() != wanted.size()) {
    return "has " + std::to_string(found.size()) + " bytes, its source makes " +
           std::to_string(wanted.size());
  }
  const auto at = static_cast<std::size_t>(
      std::mismatch(found.begin(), found.end(), wanted.begin()).first - found.begin());
  if (at == found.size()) return "";
  if (at < kWavHeaderBytes)
    return "differs from its source in the header, byte " + std::to_string(at);
  return "differs from its source from sample " + std::to_string((at - kWavHeaderBytes) / 2);
}

int Check(const std::vector<Effect>& effects, const fs::path& soundsDir) {
  int differing = 0;
  for (const Effect& effect : effects) {
    const std::string path = (soundsDir / (effect.name + ".wav")).string();
    const base::ReadResult read = base::ReadFileStart(path, kMaxFileBytes);
    std::string problem;
    if (read.missing) {
      problem = "is missing";
    } else if (!read.text || read.cut) {
      problem = read.cut ? "is far too large" : "cannot be read: " + read.error;
    } else {
      problem = Difference(*read.text, effect.bytes);
    }
    if (!problem.empty()) {
      std::printf("%s %s\n", path.c_str(), problem.c_str());
      ++differing;
    }
  }
  if (differing > 0) {
    Log("to refresh them run: make-sounds SOURCE_DIR " + soundsDir.string());
  }
  return differing == 0 ? 0 : 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: make-sounds [--music] SOURCE_DIR OUT_DIR\n"
               "       make-sounds --check [--music] SOURCE_DIR SOUNDS_DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool check = !args.empty() && args[0] == "--check";
  if (check) args.erase(args.begin());
  const bool music = !args.empty() && args[0] == "--music";
  if (music) args.erase(args.begin());
  if (args.size() != 2u || args[0].starts_with("-")) return Usage();
  std::vector<Effect> effects;
  try {
    effects = music ? BuildTunes(args[0]) : BuildEffects(args[0]);
  } catch (const sounds::SourceError& error) {
    Log(error.what());
    return 2;
  }
  const fs::path outDir = args[1];
  return check ? Check(effects, outDir) : Write(effects, outDir);
}
