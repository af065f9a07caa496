#include "base/printable_text.h"

#include "base/utf8.h"

namespace base {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kCut = "...";

// Characters that show as nothing, or as a blank that is not one to the
// script reader.
bool Invisible(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kRanges[] = {
      {0x0080, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},
      {0x115F, 0x1160}, {0x180E, 0x180E}, {0x2000, 0x200F}, {0x2028, 0x202F},
      {0x205F, 0x206F}, {0x3000, 0x3000}, {0x3164, 0x3164}, {0xFE00, 0xFE0F},
      {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF9, 0xFFFB}, {0xE0000, 0xE0FFF},
  };
  for (const Range& range : kRanges) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

// The next character of text as it is quoted; advances at.
std::string NextQuoted(std::string_view text, std::size_t& at) {
  const Utf8Char next = DecodeUtf8(text, at);
  const auto byte = static_cast<unsigned char>(text[at]);
  if (next.length == 0 || byte < 0x20 || byte == 0x7F) {
    ++at;
    return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
  }
  const std::string_view sequence = text.substr(at, next.length);
  at += next.length;
  const char32_t c = next.code;
  if (!Invisible(c)) return std::string(sequence);
  std::string escape = c > 0xFFFF ? "\\U" : "\\u";
  for (int shift = c > 0xFFFF ? 28 : 12; shift >= 0; shift -= 4) escape += kHex[(c >> shift) & 0xF];
  return escape;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) out += NextQuoted(text, at);
  return out;
}

std::string Excerpt(std::string_view text, std::size_t maxChars) {
  std::string out;
  std::size_t chars = 0;
  std::size_t cutAt = 0;  // how much of out leaves room for kCut
  for (std::size_t at = 0; at < text.size();) {
    const std::string quoted = NextQuoted(text, at);
    // An escape is all ASCII; anything else is one character.
    chars += quoted.size() > 1 && quoted[0] == '\\' ? quoted.size() : 1;
    out += quoted;
    if (chars + kCut.size() <= maxChars) cutAt = out.size();
    if (chars > maxChars) {
      out.resize(cutAt);
      return out += kCut;
    }
  }
  return out;
}

}  // namespace base
