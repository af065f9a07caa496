/*
 * Reads a music score line by line into a Score of voices, patterns and rows. ParseScore feeds
 * each line to ScoreParser, whose first word either opens a block or, if it is no keyword, is read
 * as part of the block that is open. Patterns and rows refer to earlier entries by index, so a
 * voice must be declared before its patterns and a pattern before it is played. A voice can only
 * be checked once its fields have ended, so whatever may follow it calls FinishVoice first. Errors
 * leave through Fail, which uses number_ as the current line.
 */
#include "tools/sounds/score_source.h"

#include <optional>

#include "tools/sounds/source_lines.h"

namespace sounds {
namespace {

constexpr int kMaxMs = 3000;
constexpr int kMinHz = 20;
// Half the sample rate is the highest pitch that samples at that rate can carry.
constexpr int kMaxHz = kMusicRate / 2;
constexpr int kLowestKey = 12;    // C0
constexpr int kHighestKey = 107;  // B7

// A comment starts with a "#" that begins a word: in "F#5" it is a sharp.
std::string_view WithoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
      return line.substr(0, i);
  }
  return line;
}

// "C4", "F#3", "Bb5": a letter, an optional sharp or flat, an octave.
std::optional<int> NoteKey(const std::string& word) {
  // Semitones above the C of the same octave. The octave adds 12 * (octave + 1), so C4 is 0 + 12 *
  // 5 = 60 and F#3 is 5 + 1 + 12 * 4 = 54.
  constexpr int kLetterSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (word.size() < 2 || word.size() > 3 || word[0] < 'A' || word[0] > 'G') return std::nullopt;
  int key = kLetterSemitones[word[0] - 'A'];
  std::size_t at = 1;
  if (word.size() == 3) {
    if (word[1] == '#') {
      ++key;
    } else if (word[1] == 'b') {
      --key;
    } else {
      return std::nullopt;
    }
    at = 2;
  }
  // Octave 8 is let through for Cb8 alone, which is -1 + 108 = 107, the same key as B7. The range
  // check below refuses C8 (108), and likewise Cb0 (11).
  if (word[at] < '0' || word[at] > '8') return std::nullopt;
  key += 12 * (word[at] - '0' + 1);
  if (key < kLowestKey || key > kHighestKey) return std::nullopt;
  return key;
}

// A small state machine: block_ says what a line without a keyword belongs to, and the open voice
// or pattern is the last one in score_.
class ScoreParser : private SourceReader {
 public:
  explicit ScoreParser(const std::string& fileName) : SourceReader(fileName) {}

  void Line(std::string_view line, int number) {
    number_ = number;
    const std::vector<std::string> words = Words(WithoutComment(line));
    if (words.empty()) return;
    const std::string& head = words[0];
    if (head == "tempo" || head == "steps") {
      // With no voice yet there can be no pattern either, so no block is open that would need
      // finishing here.
      if (!score_.voices.empty()) Fail(head + " comes before the first voice");
      if (words.size() != 2) Fail(head + " wants: " + head + " N");
      // Neither range includes 0, which Take reads as a value that was not given.
      if (head == "tempo") score_.tempo = Number(words[1], 40, 300);
      if (head == "steps") score_.stepsPerBeat = Number(words[1], 1, 8);
      block_ = Block::None;
    } else if (head == "voice") {
      StartVoice(words);
    } else if (head == "pattern") {
      StartPattern(words);
    } else if (head == "play") {
      Play(words);
    } else if (block_ == Block::Voice) {
      VoiceField(words);
    } else if (block_ == Block::Pattern) {
      Steps(words);
    } else {
      Fail("'" + head + "' is not tempo, steps, voice, pattern or play");
    }
  }

  Score Take() {
    // These faults belong to the score as a whole, not to one line. FinishVoice puts in the
    // voice's own line for its checks, which a voice ending the text would otherwise miss. Call
    // Take once, at the end: it moves the score out.
    number_ = 0;
    FinishVoice();
    if (score_.tempo == 0 || score_.stepsPerBeat == 0) Fail("no tempo or no steps");
    if (score_.rows.empty()) Fail("nothing is played");
    for (const ScorePattern& p : score_.patterns) {
      if (p.steps.empty()) Fail("pattern " + p.name + " has no steps");
    }
    return std::move(score_);
  }

 private:
  enum class Block { None, Voice, Pattern };

  // Returns the index of the name, and relies on Fail not returning when there is none. Only what
  // has been read so far can be found.
  std::size_t Find(const std::vector<std::string>& names, const std::string& name,
                   const char* what) const {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) return i;
    }
    Fail("no " + std::string(what) + " named '" + name + "'");
  }

  // In the order of score_.voices, so that an index from Find is also an index into the voices;
  // PatternNames does the same for patterns.
  std::vector<std::string> VoiceNames() const {
    std::vector<std::string> names;
    for (const ScoreVoice& v : score_.voices) names.push_back(v.name);
    return names;
  }

  std::vector<std::string> PatternNames() const {
    std::vector<std::string> names;
    for (const ScorePattern& p : score_.patterns) names.push_back(p.name);
    return names;
  }

  void StartVoice(const std::vector<std::string>& w) {
    // Must run before the new voice is added, as it checks the last voice in the list against
    // seen_.
    FinishVoice();
    if (w.size() != 2) Fail("voice wants: voice NAME");
    for (const ScoreVoice& v : score_.voices) {
      if (v.name == w[1]) Fail("a second voice named '" + w[1] + "'");
    }
    score_.voices.push_back(ScoreVoice{});
    score_.voices.back().name = w[1];
    voiceLine_ = number_;
    seen_.clear();
    block_ = Block::Voice;
  }

  void VoiceField(const std::vector<std::string>& w) {
    ScoreVoice& v = score_.voices.back();
    const std::string& name = w[0];
    // The spaces on both sides make this match whole names only. After a wave and a volume line
    // seen_ is " wave  volume ", and FinishVoice searches it the same way.
    if (seen_.find(" " + name + " ") != std::string::npos) Fail(name + " given twice");
    seen_ += " " + name + " ";
    if (name == "wave") {
      if (w.size() >= 2 && w[1] == "square" && w.size() <= 3) {
        v.wave = Wave::Square;
        if (w.size() == 3) v.dutyPercent = Number(w[2], 1, 99);
      } else if (w.size() == 2 && w[1] == "triangle") {
        v.wave = Wave::Triangle;
      } else if (w.size() == 2 && w[1] == "noise") {
        v.wave = Wave::Noise;
      } else {
        Fail("wave wants: square [DUTY], triangle or noise");
      }
    } else if (name == "volume") {
      v.volumePercent = Measure(w, "%", 0, 100);
    } else if (name == "attack") {
      v.attackMs = Measure(w, "ms", 1, kMaxMs);
    } else if (name == "fall") {
      v.fallMs = Measure(w, "ms", 0, kMaxMs);
    } else if (name == "sustain") {
      v.sustainPercent = Measure(w, "%", 0, 100);
    } else if (name == "release") {
      v.releaseMs = Measure(w, "ms", 1, kMaxMs);
    } else if (name == "length") {
      v.lengthMs = Measure(w, "ms", 1, kMaxMs);
    } else if (name == "pitch") {
      // Counted with the field name: "pitch 200 Hz" has 3 words, "pitch 200 Hz -> 80 Hz" has 6. A
      // steady pitch is stored as a sweep that ends where it began.
      const bool steady = w.size() == 3 && w[2] == "Hz";
      const bool sweep = w.size() == 6 && w[2] == "Hz" && w[3] == "->" && w[5] == "Hz";
      if (!steady && !sweep) Fail("pitch wants: pitch A Hz, or pitch A Hz -> B Hz");
      v.fromHz = Number(w[1], kMinHz, kMaxHz);
      v.toHz = sweep ? Number(w[4], kMinHz, kMaxHz) : v.fromHz;
      // A pitch is what makes a voice a drum; FinishVoice then demands a length too.
      v.drum = true;
    } else {
      Fail("unknown field '" + name + "'");
    }
  }

  void FinishVoice() {
    // Does nothing unless a voice is open, so callers need not know which block came before.
    if (block_ != Block::Voice) return;
    const int line = number_;
    // Points errors at the line that opened the voice, since the fault shows only at a later line.
    // The current number is put back once the checks pass.
    number_ = voiceLine_;
    const ScoreVoice& v = score_.voices.back();
    if (seen_.find(" wave ") == std::string::npos || seen_.find(" volume ") == std::string::npos)
      Fail("voice " + v.name + " has no wave or no volume");
    const bool hasLength = seen_.find(" length ") != std::string::npos;
    if (v.drum != hasLength) Fail("a drum voice has both a pitch and a length, others neither");
    // An attack of 5 ms and a release of 100 ms do not fit a drum of 80 ms, for example. Values
    // the score leaves out count here with their defaults.
    if (v.drum && v.attackMs + v.releaseMs > v.lengthMs)
      Fail("attack and release together are longer than the drum");
    number_ = line;
    block_ = Block::None;
  }

  void StartPattern(const std::vector<std::string>& w) {
    FinishVoice();
    if (w.size() != 3) Fail("pattern wants: pattern NAME VOICE");
    for (const ScorePattern& p : score_.patterns) {
      if (p.name == w[1]) Fail("a second pattern named '" + w[1] + "'");
    }
    // The steps start empty and come from the lines that follow; Take refuses a pattern that got
    // none.
    score_.patterns.push_back(ScorePattern{w[1], Find(VoiceNames(), w[2], "voice"), {}});
    block_ = Block::Pattern;
  }

  void Steps(const std::vector<std::string>& words) {
    ScorePattern& p = score_.patterns.back();
    // The pattern's own voice decides which words are steps: "x" is only for drums, note names
    // only for the others.
    const bool drum = score_.voices[p.voice].drum;
    for (const std::string& word : words) {
      // Bar lines only help the reader: they add no step, and their spacing is not checked. A
      // pattern may run over several lines, each adding to the same steps.
      if (word == "|") continue;
      ScoreStep step;
      if (word == ".") {
        step.kind = ScoreStep::Kind::Rest;
      } else if (word == "-") {
        step.kind = ScoreStep::Kind::Hold;
      } else if (drum && word == "x") {
        step.kind = ScoreStep::Kind::Hit;
      } else if (const std::optional<int> key = NoteKey(word); !drum && key) {
        step.kind = ScoreStep::Kind::Note;
        step.key = *key;
      } else {
        Fail("'" + word + "' is not a step of a " + (drum ? "drum (x . -)" : "voice (C4 . -)"));
      }
      p.steps.push_back(step);
    }
  }

  // play NAME NAME+5 NAME-12 NAME@VOICE NAME@VOICE-12 ...
  void Play(const std::vector<std::string>& w) {
    FinishVoice();
    // Closes an open pattern as well, so step words after a play line are an error and not added
    // to it.
    block_ = Block::None;
    if (w.size() < 2) Fail("play wants: play PATTERN[@VOICE][+N|-N] ...");
    ScoreRow row;
    for (std::size_t i = 1; i < w.size(); ++i) {
      // The sign is split off first, then the voice. "bass@lead-12" gives the pattern "bass", the
      // voice "lead" and a transpose of -12. A name with a "+" or "-" in it therefore cannot be
      // played, as it would be cut there.
      const std::size_t sign = w[i].find_first_of("+-");
      const std::string name = w[i].substr(0, sign);
      const std::size_t at = name.find('@');
      ScoreRow::Part part;
      part.pattern = Find(PatternNames(), name.substr(0, at), "pattern");
      part.voice = score_.patterns[part.pattern].voice;
      if (at != std::string::npos) {
        part.voice = Find(VoiceNames(), name.substr(at + 1), "voice");
        // Steps checked the words against the pattern's first voice, so a replacement must be of
        // the same kind: a drum's hits carry no key for a voice with notes to play.
        if (score_.voices[part.voice].drum !=
            score_.voices[score_.patterns[part.pattern].voice].drum)
          Fail("'" + w[i] + "' plays a drum's pattern on a voice with notes, or the other way");
      }
      if (sign != std::string::npos) {
        // The number is read without its sign, so the limit of 36 semitones holds both up and
        // down.
        part.transpose = Number(w[i].substr(sign + 1), 0, 36);
        if (w[i][sign] == '-') part.transpose = -part.transpose;
      }
      row.parts.push_back(part);
    }
    score_.rows.push_back(row);
  }

  int voiceLine_ = 0;
  Block block_ = Block::None;
  std::string seen_;  // the fields of the current voice, " name " each
  Score score_;
};

}  // namespace

// Lines count from 1, blank ones included, so that errors match what an editor shows. The last
// line needs no newline, and a "\r" before one is dropped. An empty text reaches Take directly and
// fails there for want of a tempo.
Score ParseScore(std::string_view text, const std::string& fileName) {
  ScoreParser parser(fileName);
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    parser.Line(line, ++number);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return parser.Take();
}

}  // namespace sounds
