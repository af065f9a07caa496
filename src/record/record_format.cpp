/*
 * Builds the lines of a record and parses them back, keeping no state between calls. Writers
 * return or append text with its line feed, while parsers take one line already stripped of its
 * line end. Both sides lean on the same prefix constants and on the strict number and hash
 * readers, so a line written from values in range parses back to those values. ParseFormatLine
 * sorts check, passes and result lines; practice, stage and assist speed lines have parsers of
 * their own and come out of it as Other.
 */
#include "record/record_format.h"

#include <algorithm>
#include <charconv>

namespace sr {
namespace {

constexpr std::string_view kRecordedPrefix = "# recorded ";
constexpr std::string_view kCheckPrefix = "# check ";
constexpr std::string_view kPassesPrefix = "# passes ";
constexpr std::string_view kResultPrefix = "# result ";
constexpr std::string_view kAssistSpeedPrefix = "# assist speed";
constexpr std::string_view kClearWord = "clear ";
constexpr std::string_view kOverWord = "over ";
constexpr std::string_view kNoneWord = "none";
constexpr std::string_view kPracticeOf = " of ";
constexpr std::size_t kHashDigits = 16;

void AppendNumber(std::string& out, std::uint64_t value) {
  // The largest 64-bit value has 20 decimal digits, so to_chars cannot run out of room and its
  // error is left unread.
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

// Digits only, the whole text, at least one.
bool ReadNumber(std::string_view text, std::uint64_t& value) {
  // from_chars stops at the first character that is no digit, so "12x" is caught only by comparing
  // end with the end of the text. Signs, blanks and values past 64 bits fail too; leading zeros
  // pass.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ReadHash(std::string_view text, std::uint64_t& hash) {
  if (text.size() != kHashDigits) return false;
  for (const char c : text) {
    // Checked by hand because from_chars would also take uppercase digits. Once all 16 pass, the
    // conversion below can neither stop early nor overflow 64 bits.
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  std::from_chars(text.data(), text.data() + text.size(), hash, 16);
  return true;
}

// "PASS HASH", PASS from 1.
bool ReadCheck(std::string_view text, FormatLine& line) {
  // The split is at the first blank, so a second blank lands in the hash part and makes it fail. A
  // failure may leave line.number set; the caller then drops the whole line for a new Malformed
  // one.
  const std::size_t space = text.find(' ');
  return space != std::string_view::npos && ReadNumber(text.substr(0, space), line.number) &&
         line.number > 0 && ReadHash(text.substr(space + 1), line.hash);
}

// Only a view of problem is kept, so it must point at text that outlives the result, such as a
// literal.
FormatLine Malformed(std::string_view problem) {
  FormatLine line;
  line.kind = FormatLine::Kind::Malformed;
  line.problem = problem;
  return line;
}

}  // namespace

kit::KeySet KeysOf(KeyMask mask) {
  kit::KeySet keys{};
  for (std::size_t i = 0; i < kScriptKeys.size(); ++i) {
    // Bit 1 is right and bit 4 is space, so mask 18 gives those two keys.
    if ((mask >> i) & 1u) keys[kit::Index(kScriptKeys[i].key)] = true;
  }
  return keys;
}

// Keys that kScriptKeys does not list are lost here, so a set need not survive the trip through
// MaskOf and KeysOf. The table's eight entries fill the eight bits of KeyMask; the cast would cut
// off a ninth.
KeyMask MaskOf(const kit::KeySet& keys) {
  KeyMask mask = 0;
  for (std::size_t i = 0; i < kScriptKeys.size(); ++i) {
    if (keys[kit::Index(kScriptKeys[i].key)]) mask = static_cast<KeyMask>(mask | (1u << i));
  }
  return mask;
}

std::string HeaderLines(std::string_view recordedAt) {
  std::string lines(kRecordHeader);
  lines += '\n';
  lines += kRecordedPrefix;
  lines += recordedAt;
  lines += '\n';
  return lines;
}

// A count of 120 with mask 18 gives "120 right space"; an empty mask gives the count alone, for
// passes with no key held.
void AppendKeyLine(std::string& out, std::uint64_t count, KeyMask keys) {
  AppendNumber(out, count);
  for (std::size_t i = 0; i < kScriptKeys.size(); ++i) {
    if ((keys >> i) & 1u) {
      out += ' ';
      out += kScriptKeys[i].name;
    }
  }
  out += '\n';
}

void AppendHash(std::string& out, std::uint64_t hash) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Goes from the highest four bits to the lowest and keeps leading zeros, since ReadHash accepts
  // nothing but 16 digits.
  for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(hash >> shift) & 0xF];
}

std::string CheckLineText(std::uint64_t pass, std::uint64_t hash) {
  std::string line(kCheckPrefix);
  AppendNumber(line, pass);
  line += ' ';
  AppendHash(line, hash);
  line += '\n';
  return line;
}

std::string PracticeLineText(std::uint64_t pass, std::uint64_t routeHash) {
  std::string line(kPracticeLineStart);
  AppendNumber(line, pass);
  line += kPracticeOf;
  AppendHash(line, routeHash);
  line += '\n';
  return line;
}

std::optional<PracticeFrom> ParsePracticeLine(std::string_view line) {
  if (!line.starts_with(kPracticeLineStart)) return std::nullopt;
  const std::string_view rest = line.substr(kPracticeLineStart.size());
  const std::size_t of = rest.find(kPracticeOf);
  PracticeFrom from;
  // In "1520 of 0123456789abcdef" the separator is at 4, so the pass is the first four characters
  // and the hash starts at 8.
  if (of == std::string_view::npos || !ReadNumber(rest.substr(0, of), from.pass) ||
      from.pass == 0 || !ReadHash(rest.substr(of + kPracticeOf.size()), from.routeHash)) {
    return std::nullopt;
  }
  return from;
}

// The hash is written as given: unless it is 16 lowercase hex digits, ParseStageLine will not read
// the line back.
std::string StageLineText(std::string_view hash, std::string_view name) {
  std::string line(kStageLineStart);
  line += hash;
  line += ' ';
  line += name;
  line += '\n';
  return line;
}

std::optional<RecordStage> ParseStageLine(std::string_view line) {
  if (!line.starts_with(kStageLineStart)) return std::nullopt;
  const std::string_view rest = line.substr(kStageLineStart.size());
  std::uint64_t hash = 0;
  // The length is tested first, as rest[kHashDigits] would otherwise read past the end. Everything
  // after that blank is the name, further blanks included, and it may be empty. The number
  // ReadHash gives is dropped: only its check of the digits matters.
  if (rest.size() < kHashDigits + 1 || rest[kHashDigits] != ' ' ||
      !ReadHash(rest.substr(0, kHashDigits), hash)) {
    return std::nullopt;
  }
  return RecordStage{std::string(rest.substr(0, kHashDigits)),
                     std::string(rest.substr(kHashDigits + 1))};
}

std::string ResultWords(SessionEnd end, std::uint64_t pass) {
  if (end == SessionEnd::None) return std::string(kNoneWord);
  std::string words(end == SessionEnd::Clear ? kClearWord : kOverWord);
  AppendNumber(words, pass);
  return words;
}

std::string ResultLine(std::string_view words) {
  std::string line(kResultPrefix);
  line += words;
  line += '\n';
  return line;
}

std::string AssistSpeedLine(int percent) {
  std::string line(kAssistSpeedPrefix);
  line += ' ';
  // percent must not be negative, as the cast would turn it into a huge number.
  AppendNumber(line, static_cast<std::uint64_t>(percent));
  line += '\n';
  return line;
}

std::optional<int> ParseAssistSpeed(std::string_view line) {
  if (!line.starts_with(kAssistSpeedPrefix)) return std::nullopt;
  const std::string_view rest = line.substr(kAssistSpeedPrefix.size());
  std::uint64_t percent = 0;
  // The prefix ends before the blank, so a bare "# assist speed" gets this far and gives 0, as do
  // "# assist speed 0" and "# assist speed 101". Returning nullopt instead would let them pass as
  // plain comments.
  if (!rest.starts_with(' ') || !ReadNumber(rest.substr(1), percent) || percent == 0 ||
      percent > static_cast<std::uint64_t>(kFullSpeed)) {
    return 0;
  }
  return static_cast<int>(percent);
}

std::string PassesAndResultLines(std::uint64_t passes, std::string_view words) {
  std::string lines(kPassesPrefix);
  AppendNumber(lines, passes);
  lines += '\n';
  return lines + ResultLine(words);
}

bool ParseResultWords(std::string_view words, SessionEnd& end, std::uint64_t& pass) {
  if (words == kNoneWord) {
    end = SessionEnd::None;
    pass = 0;
    return true;
  }
  for (const SessionEnd kind : {SessionEnd::Clear, SessionEnd::Over}) {
    const std::string_view word = kind == SessionEnd::Clear ? kClearWord : kOverWord;
    // pass may be overwritten even when the words are refused, but end is set only on success.
    if (words.starts_with(word) && ReadNumber(words.substr(word.size()), pass) && pass > 0) {
      end = kind;
      return true;
    }
  }
  return false;
}

FormatLine ParseFormatLine(std::string_view text) {
  // Each kind is known by its first word, with or without the blank after it.
  const auto startsKind = [text](std::string_view prefix) {
    // Leaving off the blank makes "# check" alone, or "# checks 5", a malformed check line instead
    // of a comment.
    return text.starts_with(prefix.substr(0, prefix.size() - 1));
  };
  FormatLine line;
  if (startsKind(kCheckPrefix)) {
    if (!text.starts_with(kCheckPrefix) || !ReadCheck(text.substr(kCheckPrefix.size()), line)) {
      return Malformed(kCheckLineRule);
    }
    line.kind = FormatLine::Kind::Check;
  } else if (startsKind(kResultPrefix)) {
    SessionEnd end = SessionEnd::None;
    std::uint64_t pass = 0;
    // A bare "# result" is one character shorter than the prefix, and substr throws when it starts
    // past the end; min makes the words empty instead.
    line.words = text.substr(std::min(text.size(), kResultPrefix.size()));
    if (!text.starts_with(kResultPrefix) || !ParseResultWords(line.words, end, pass)) {
      return Malformed("a result line is \"# result clear|over PASS\" or \"# result none\"");
    }
    line.kind = FormatLine::Kind::Result;
  } else if (startsKind(kPassesPrefix)) {
    // Unlike a check line's pass, the count may be 0.
    if (!text.starts_with(kPassesPrefix) ||
        !ReadNumber(text.substr(kPassesPrefix.size()), line.number)) {
      return Malformed("a passes line is \"# passes N\"");
    }
    line.kind = FormatLine::Kind::Passes;
  }
  return line;
}

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char byte : bytes) {
    // The cast keeps bytes above 127 from being sign-extended, which would change the upper bits
    // of the hash. The multiplication wraps at 64 bits, as FNV-1a expects.
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace sr
