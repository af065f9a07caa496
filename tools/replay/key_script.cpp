/*
 * Turns the text of a key script into a list of lines, each a pass count with a set of keys, or
 * into a single error. ParseKeyScript cuts the text at line feeds and hands each piece to
 * ParseLine, which checks the encoding, drops the comment, splits the rest into words and appends
 * to the shared result. The first error ends the parse and empties the list, so a caller gets
 * every line or none. The UTF-8 measuring behind that check also serves Printable, which makes
 * text fit to show in a message.
 */
#include "tools/replay/key_script.h"

#include <cctype>

namespace replay {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Length of the well-formed UTF-8 sequence starting at text[i], or 0.
// Overlong forms, surrogates and code points past U+10FFFF are refused.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative
  // numbers.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The second byte alone decides these cases: E0 9F BF would be U+07FF, which fits in two
    // bytes, and ED A0 80 would be U+D800, the first surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // Likewise F0 8F BF BF would be U+FFFF, which fits in three bytes, and F4 90 80 80 would be
    // U+110000, one past the end.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Has to come before the reads below, so that a sequence cut short by the end of the text is
  // refused and not read past it.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

std::size_t FirstBadUtf8(std::string_view text) {
  // Steps by whole sequences, so a continuation byte is looked at as a lead only when it is out of
  // place.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return i;
    i += length;
  }
  return kNone;
}

// The words are views into text and hold only as long as it does.
std::vector<std::string_view> SplitOnBlanks(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    // Trailing blanks leave start at the end of the text; that empty word is dropped.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::string KeyNames() {
  std::string names;
  for (const ScriptKey& key : kScriptKeys) {
    if (!names.empty()) names += ' ';
    names += key.name;
  }
  return names;
}

// The index found is also the key's bit number in a KeySet.
int FindKey(std::string_view word) {
  for (std::size_t i = 0; i < kScriptKeys.size(); ++i) {
    if (kScriptKeys[i].name == word) return static_cast<int>(i);
  }
  return -1;
}

std::string Lowered(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::optional<ScriptError> ParseLine(std::string_view line, std::uint64_t lineNumber,
                                     std::vector<ScriptLine>& lines) {
  // Copies the offending text, so the error outlives the script it came from.
  auto fail = [lineNumber](std::string_view text, std::string message) {
    return ScriptError{lineNumber, std::string(text), std::move(message)};
  };

  // Checked before the comment is cut, so a comment cannot hide broken text.
  if (const std::size_t bad = FirstBadUtf8(line); bad != kNone) {
    // Shows one byte only, since a broken sequence has no length to go by.
    return fail(line.substr(bad, 1), "not UTF-8 text");
  }
  if (const std::size_t hash = line.find('#'); hash != kNone) line = line.substr(0, hash);

  const std::vector<std::string_view> words = SplitOnBlanks(line);
  // A blank or comment-only line adds nothing, but the caller has counted it, so later line
  // numbers still match the file.
  if (words.empty()) return std::nullopt;

  const std::string_view countWord = words[0];
  std::uint64_t count = 0;
  for (char c : countWord) {
    // Signs and decimal points are refused here too: "+5" fails at its first character.
    if (c < '0' || c > '9') {
      return fail(countWord, "expected a pass count from 1 to 1000000000 at the start of the line");
    }
    // Stops growing once past the limit, so any number of digits is safe.
    if (count <= kMaxLineCount) count = count * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // Catches 0 as well; leading zeros do no harm, so "007" is 7.
  if (count < 1 || count > kMaxLineCount) {
    return fail(countWord, "pass count out of range (1 to 1000000000)");
  }

  // A count with no words after it is valid and leaves the set empty.
  KeySet keys = 0;
  for (std::size_t w = 1; w < words.size(); ++w) {
    const int index = FindKey(words[w]);
    if (index < 0) {
      std::string message = "unknown key (keys are: " + KeyNames() + ")";
      // When only the case is wrong, this shorter hint replaces the list of keys.
      if (FindKey(Lowered(words[w])) >= 0) message = "keys are written in lower case";
      return fail(words[w], std::move(message));
    }
    // Index 3 gives 1u << 3 = 8; a bit already set means the key was named before on this line.
    const auto bit = static_cast<KeySet>(1u << index);
    if ((keys & bit) != 0) return fail(words[w], "key named twice on one line");
    keys = static_cast<KeySet>(keys | bit);
  }
  lines.push_back({count, keys, lineNumber});
  return std::nullopt;
}

}  // namespace

ParsedScript ParseKeyScript(std::string_view text) {
  ParsedScript result;
  std::uint64_t lineNumber = 0;
  std::size_t pos = 0;
  // A final line feed starts no extra line: for "5\n" pos becomes 2, the size, and the loop ends.
  // Empty text gives no lines and no error.
  while (pos < text.size()) {
    ++lineNumber;
    std::size_t end = text.find('\n', pos);
    const bool terminated = end != kNone;
    if (!terminated) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = terminated ? end + 1 : text.size();
    // Only a CR that ends a line belongs to the line end.
    if (terminated && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (std::optional<ScriptError> error = ParseLine(line, lineNumber, result.lines)) {
      result.lines.clear();
      result.error = std::move(error);
      return result;
    }
  }
  return result;
}

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    const auto byte = static_cast<unsigned char>(text[i]);
    // Control characters and bytes that start no valid sequence become \x and two hex digits, so
    // 0x1B is written as \x1b. Moving on by one byte lets valid text right after a broken byte
    // come through unchanged.
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace replay
