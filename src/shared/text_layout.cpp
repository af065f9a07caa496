/*
 * Measures UTF-8 text by lead byte and shortens it by whole characters, using the same widths for
 * both.
 */
#include "shared/text_layout.h"

namespace sr {
namespace {

constexpr int kHalfWidth = 8;
constexpr int kFullWidth = 16;

// Bytes of the UTF-8 character that starts with `lead`.
std::size_t CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  // Any other lead byte counts as two, so the callers' loops always move forward.
  return 2;
}

}  // namespace

int TextWidth(std::string_view utf8) {
  int width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    width += lead < 0x80 ? kHalfWidth : kFullWidth;
    i += CharLength(lead);
  }
  return width;
}

std::string FittedText(std::string_view utf8, int maxWidth) {
  if (TextWidth(utf8) <= maxWidth) return std::string(utf8);
  constexpr std::string_view kCut = "...";
  // The dots take 24 pixels of the limit: "Restart" (56) in 50 leaves 26, so three letters fit and
  // the result is "Res...", 48 wide.
  const int room = maxWidth - TextWidth(kCut);
  std::string out;
  int width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int w = lead < 0x80 ? kHalfWidth : kFullWidth;
    const std::size_t length = CharLength(lead);
    if (width + w > room) break;
    out.append(utf8.substr(i, length));
    width += w;
    i += length;
  }
  return out + std::string(kCut);
}

}  // namespace sr
