// What the sound and score readers share: a text's lines split into words,
// whole numbers in a range, and errors that name the file and line.
#pragma once

#include <charconv>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sounds/source_error.h"

namespace sounds {

inline std::vector<std::string> Words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A reader of one source: its errors name the file and the line being read.
class SourceReader {
 protected:
  explicit SourceReader(const std::string& fileName) : fileName_(fileName) {}

  [[noreturn]] void Fail(const std::string& what) const {
    std::string where = fileName_;
    if (number_ > 0) where += ":" + std::to_string(number_);
    throw SourceError(where + ": " + what);
  }

  int Number(const std::string& word, int min, int max) const {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end || value < min || value > max) {
      Fail("'" + word + "' is not a whole number from " + std::to_string(min) + " to " +
           std::to_string(max));
    }
    return value;
  }

  // `name N unit`: the unit is part of the text so that it reads plainly,
  // and is checked so that a wrong one is not read as meant.
  int Measure(const std::vector<std::string>& words, const char* unit, int min, int max) const {
    if (words.size() != 3 || words[2] != unit)
      Fail(words[0] + " wants: " + words[0] + " N " + unit);
    return Number(words[1], min, max);
  }

  int number_ = 0;  // the line being read; 0 while no single line is to blame

 private:
  const std::string& fileName_;
};

}  // namespace sounds
