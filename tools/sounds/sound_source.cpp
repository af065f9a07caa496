/*
 * Reads a sound effect line by line into a list of tones. A `tone` line closes the tone before it
 * and opens a new one, and the lines after it fill that one in. A tone is checked as a whole only
 * when it closes, so the last one depends on Take being called after the final line.
 */
#include "tools/sounds/sound_source.h"

#include "tools/sounds/source_lines.h"

namespace sounds {
namespace {

constexpr int kMaxMs = 3000;
constexpr int kMinHz = 20;
constexpr int kMaxHz = kSampleRate / 2;

class Parser : private SourceReader {
 public:
  // The base class keeps a reference to fileName, so the string must outlive the parser.
  explicit Parser(const std::string& fileName) : SourceReader(fileName) {}

  void Line(std::string_view line, int number) {
    number_ = number;
    const std::vector<std::string> words = Words(line.substr(0, line.find('#')));
    if (words.empty()) return;
    if (words[0] == "tone") {
      if (words.size() != 1) Fail("'tone' stands alone on its line");
      // Must come before the resets below, since it checks the old tone against seen_.
      Finish();
      tone_ = Tone{};
      seen_.clear();
      toneLine_ = number;
      return;
    }
    if (!tone_) Fail("'" + words[0] + "' before the first 'tone'");
    // The spaces on both sides make this match whole names only; a word from Words holds no space
    // itself.
    if (seen_.find(" " + words[0] + " ") != std::string::npos) Fail(words[0] + " given twice");
    seen_ += " " + words[0] + " ";
    Field(words);
  }

  std::vector<Tone> Take() {
    // With no tone open, Finish leaves this 0, so "no tone" names the file alone.
    number_ = 0;
    Finish();
    if (tones_.empty()) Fail("no tone");
    return std::move(tones_);
  }

 private:
  void Field(const std::vector<std::string>& w) {
    Tone& t = *tone_;
    const std::string& name = w[0];
    if (name == "wave") {
      ReadWave(w);
    } else if (name == "start") {
      t.startMs = Measure(w, "ms", 0, kMaxMs);
    } else if (name == "length") {
      t.lengthMs = Measure(w, "ms", 1, kMaxMs);
    } else if (name == "attack") {
      t.attackMs = Measure(w, "ms", 0, kMaxMs);
    } else if (name == "decay") {
      t.decayMs = Measure(w, "ms", 0, kMaxMs);
    } else if (name == "volume") {
      t.volumePercent = Measure(w, "%", 0, 100);
    } else if (name == "pitch") {
      ReadPitch(w);
    } else {
      Fail("unknown field '" + name + "'");
    }
  }

  void ReadWave(const std::vector<std::string>& w) {
    Tone& t = *tone_;
    if (w.size() >= 2 && w[1] == "square" && w.size() <= 3) {
      t.wave = Wave::Square;
      if (w.size() == 3) t.dutyPercent = Number(w[2], 1, 99);
    } else if (w.size() == 2 && w[1] == "triangle") {
      t.wave = Wave::Triangle;
    } else if (w.size() == 2 && w[1] == "noise") {
      t.wave = Wave::Noise;
    } else {
      Fail("wave wants: square [DUTY], triangle or noise");
    }
  }

  // `pitch A Hz` or `pitch A Hz -> B Hz`.
  void ReadPitch(const std::vector<std::string>& w) {
    const bool steady = w.size() == 3 && w[2] == "Hz";
    const bool sweep = w.size() == 6 && w[2] == "Hz" && w[3] == "->" && w[5] == "Hz";
    if (!steady && !sweep) Fail("pitch wants: pitch A Hz, or pitch A Hz -> B Hz");
    tone_->fromHz = Number(w[1], kMinHz, kMaxHz);
    tone_->toHz = sweep ? Number(w[4], kMinHz, kMaxHz) : tone_->fromHz;
  }

  void Finish() {
    if (!tone_) return;
    // What is missing has no line of its own, so errors here point at the tone's opening line.
    number_ = toneLine_;
    for (const char* needed : {"wave", "length", "pitch", "volume"}) {
      if (seen_.find(" " + std::string(needed) + " ") == std::string::npos) {
        Fail("this tone has no " + std::string(needed));
      }
    }
    // The two may meet but not overlap: in a length of 10 ms, 4 and 6 pass, 4 and 7 fail. Checked
    // here because the fields come in any order.
    if (tone_->attackMs + tone_->decayMs > tone_->lengthMs) {
      Fail("attack and decay together are longer than the tone");
    }
    tones_.push_back(*tone_);
    tone_.reset();
  }

  int toneLine_ = 0;
  std::optional<Tone> tone_;
  std::string seen_;  // the fields of the current tone, " name " each
  std::vector<Tone> tones_;
};

}  // namespace

std::vector<Tone> ParseSoundSource(std::string_view text, const std::string& fileName) {
  Parser parser(fileName);
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    parser.Line(line, ++number);
    // A last line without a newline is still read, and a final newline adds no extra line. Blank
    // lines are counted too, which keeps the numbers in errors true to the text.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return parser.Take();
}

}  // namespace sounds
