/*
 * Turns one line of a key script into a pass count and a mask of held keys. The line is checked as
 * UTF-8, loses its comment, and is then read word by word: the count first, key names after it.
 * The first problem ends the parse with the line's number and the offending bytes.
 */
#include "record/key_script.h"

#include <cctype>

#include "base/utf8.h"

namespace sr {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Steps over whole sequences; a length of 0 marks a byte where no valid one starts.
std::size_t FirstBadUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = base::Utf8SequenceLength(text, i);
    if (length == 0) return i;
    i += length;
  }
  return kNone;
}

// The words of a line one at a time, without storing them.
class Words {
 public:
  explicit Words(std::string_view text) : text_(text) {}
  bool Next(std::string_view& word) {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    const std::size_t start = at_;
    while (at_ < text_.size() && !IsBlank(text_[at_])) ++at_;
    // An empty word can only mean the end of the line, since blanks were skipped first.
    word = text_.substr(start, at_ - start);
    return !word.empty();
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

std::string KeyNames() {
  std::string names;
  for (const ScriptKey& key : kScriptKeys) {
    if (!names.empty()) names += ' ';
    names += key.name;
  }
  return names;
}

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

}  // namespace

LineParse ParseScriptLine(std::string_view line, std::uint64_t lineNumber) {
  auto fail = [lineNumber](std::string_view text, std::string message) {
    return LineParse{std::nullopt, ScriptError{lineNumber, std::string(text), std::move(message)}};
  };

  // Checked before the comment is cut, so a comment cannot hide broken text.
  if (const std::size_t bad = FirstBadUtf8(line); bad != kNone) {
    return fail(line.substr(bad, 1), "not UTF-8 text");
  }
  if (const std::size_t hash = line.find('#'); hash != kNone) line = line.substr(0, hash);

  Words words(line);
  std::string_view countWord;
  // A blank or comment line yields neither passes nor an error, so callers must test both fields.
  if (!words.Next(countWord)) return {};

  std::uint64_t count = 0;
  for (char c : countWord) {
    if (c < '0' || c > '9') {
      return fail(countWord, "expected a pass count from 1 to 1000000000 at the start of the line");
    }
    // Stops growing once past the limit, so any number of digits is safe.
    if (count <= kMaxLineCount) count = count * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // "0" fails here, while "007" is 7. For 10000000000 the loop still takes the eleventh digit, as
  // 1000000000 is not past the limit, and the result is refused here without overflowing 64 bits.
  if (count < 1 || count > kMaxLineCount) {
    return fail(countWord, "pass count out of range (1 to 1000000000)");
  }

  KeyMask keys = 0;
  for (std::string_view word; words.Next(word);) {
    const int index = FindKey(word);
    if (index < 0) {
      std::string message = "unknown key (keys are: " + KeyNames() + ")";
      // "Enter" is unknown but its lowered form is a key, so the message names the real mistake.
      if (FindKey(Lowered(word)) >= 0) message = "keys are written in lower case";
      return fail(word, std::move(message));
    }
    // A key's bit is its place in kScriptKeys, so reordering that table changes what a mask means,
    // and it must not outgrow KeyMask.
    const auto bit = static_cast<KeyMask>(1u << index);
    if ((keys & bit) != 0) return fail(word, "key named twice on one line");
    keys = static_cast<KeyMask>(keys | bit);
  }
  return {ScriptLine{count, keys, lineNumber}, std::nullopt};
}

}  // namespace sr
