#include "base/text_encoding.h"

#include <algorithm>

#include "base/utf8.h"

namespace base {
namespace {

constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

std::string Utf16(bool littleEndian) {
  return std::string("UTF-16 text (") + (littleEndian ? "little" : "big") + "-endian), not UTF-8";
}

// A line break may end in CR; a tab is text. Any other control character
// is not.
bool IsTextLine(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  const bool controls = std::any_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
  });
  return !controls && IsValidUtf8(line);
}

}  // namespace

std::string WhyNotUtf8Text(std::string_view start) {
  if (start.starts_with(kUtf16LittleMark)) return Utf16(true);
  if (start.starts_with(kUtf16BigMark)) return Utf16(false);
  // Text in UTF-16 is mostly characters below U+0100: a zero byte after
  // each (little-endian) or before each (big-endian), and hardly any on the
  // other side. Zeros anywhere else are binary.
  std::size_t zerosAtEven = 0, zerosAtOdd = 0;
  for (std::size_t at = 0; at < start.size(); ++at) {
    if (start[at] == '\0') ++(at % 2 == 0 ? zerosAtEven : zerosAtOdd);
  }
  const std::size_t most = std::max(zerosAtEven, zerosAtOdd);
  const std::size_t fewest = std::min(zerosAtEven, zerosAtOdd);
  const std::size_t characters = start.size() / 2;
  if (most >= 2 && most * 2 >= characters && fewest * 10 <= most) {
    return Utf16(zerosAtOdd > zerosAtEven);
  }
  if (most > 0) return "not text: it holds zero bytes";
  std::size_t bad = 0;
  int firstBad = 0;
  int number = 0;
  while (!start.empty()) {
    const std::size_t end = start.find('\n');
    ++number;
    if (!IsTextLine(start.substr(0, end))) {
      if (bad++ == 0) firstBad = number;
    }
    start.remove_prefix(end == std::string_view::npos ? start.size() : end + 1);
  }
  if (bad <= kFewBadLines) return {};
  return "not UTF-8 text: line " + std::to_string(firstBad) + " and " + std::to_string(bad - 1) +
         " more are not";
}

}  // namespace base
