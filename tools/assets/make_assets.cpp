// make-assets: builds the game's seven PNG images from the text sources kept
// beside this file, so every pixel of the art can be read, edited and diffed.
//
//   make-assets SOURCE_DIR OUT_DIR            writes the images into OUT_DIR
//   make-assets --check SOURCE_DIR ASSETS_DIR  rebuilds them in memory and
//       compares the decoded pixels with the PNGs in ASSETS_DIR
//
// Exit status: 0 success (or all match), 1 some images differ or are missing
// (one line each), 2 bad usage or a broken source file.
//
// Source formats (see the files themselves for examples):
//   palette.txt   one colour a line: KEY RRGGBB[AA] description. '.' is
//                 always fully transparent. Every picture shares it, which
//                 keeps the tiles, the hero and the logo in one family.
//   NAME.txt      a picture: '#' comments, an optional "over OTHER.txt" (drawn
//                 on top of another picture, so the grass tile reuses the
//                 soil tile pixel for pixel), then "art" and one text row per
//                 pixel row, one palette key per pixel.
//   *_font.txt    a bitmap font: "height N", "gap N", then "glyph C" followed
//                 by N rows of '#' (ink) and '.' (empty).
//   logo.txt      the title logo: canvas size, fonts, text styles, the words
//                 with their placement, and pictures to paste.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/log_line.h"
#include "base/safe_file.h"
#include "base/utf8_path.h"

namespace {

namespace fs = std::filesystem;

void Log(const std::string& line) { base::WriteLogLine("make-assets", line); }

struct Rgba {
  // The defaults make Rgba{} fully transparent black, which is the one form this tool uses for an
  // empty pixel. Check compares all four channels, so two transparent pixels with different r, g
  // or b would not be equal.
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Pixels are stored row by row from the top left, so (x, y) is at y * width + x: in a picture 32
// wide, (3, 2) is element 67. A new image starts fully transparent, which is how the logo canvas
// begins.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;

  // BuildAll needs this empty form, because operator[] on its map creates an Image before the
  // built one is moved in.
  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
  // There is no bounds check, so callers keep x and y inside the image. The cast comes before the
  // multiplication so that the product is worked out in std::size_t rather than int.
  Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Any problem in the sources; the message already names file and line.
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws and never returns, which lets ParseInt and the checks below end in a call to it without a
// return after. A line of 0 means the problem belongs to the whole file, and the number is then
// left out of the message.
[[noreturn]] void Fail(const fs::path& file, int line, const std::string& what) {
  std::ostringstream out;
  out << file.filename().string();
  if (line > 0) out << ':' << line;
  out << ": " << what;
  throw SourceError(out.str());
}

// Keeps blank lines and comments in the result, since the parsers report index + 1 as the line
// number and that holds only while no line is dropped.
std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, 0, "cannot open");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    // Tolerate files saved with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// Only valid between entries. Rows of a picture or glyph must not go through it, because there '#'
// at the start of a row can be data.
bool IsBlankOrComment(const std::string& line) {
  const auto first = line.find_first_not_of(" \t");
  return first == std::string::npos || line[first] == '#';
}

int ParseInt(const fs::path& file, int line, const std::string& text) {
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    // std::stoi stops at the first character it cannot use, so "12x" gives 12 with used == 2.
    // Comparing with the full size rejects that. Text with no number, or one too large for int,
    // throws instead, and both ways lead to the Fail below.
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  Fail(file, line, "expected a whole number, found '" + text + "'");
}

// Splits UTF-8 text into code points, each kept as its own string.
std::vector<std::string> CodePoints(const fs::path& file, int line, std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte give the length: 0xE3 >> 4 is 0xE, so three bytes belong
    // together. A byte that fits no pattern, such as a continuation byte in first place, gives 0
    // and is refused, as is a character cut short by the end of the text.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > text.size()) Fail(file, line, "text is not valid UTF-8");
    out.emplace_back(text.substr(i, length));
    i += length;
  }
  return out;
}

// ---------------------------------------------------------------- palette

class Palette {
 public:
  explicit Palette(const fs::path& file) : file_(file) {
    // Set before the file is read, so '.' is there even with an empty palette, and the check below
    // keeps the file from giving it a colour.
    colors_['.'] = Rgba{};
    const auto lines = ReadLines(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int lineNo = static_cast<int>(i) + 1;
      if (IsBlankOrComment(lines[i])) continue;
      const auto words = Words(lines[i]);
      // Only the first two words matter; the description after them is ignored and may be absent.
      // A line starting with '#' was already skipped as a comment, so '#' cannot be a key.
      if (words.size() < 2 || words[0].size() != 1)
        Fail(file, lineNo, "expected: KEY RRGGBB description");
      const char key = words[0][0];
      if (key == '.' || static_cast<unsigned char>(key) >= 0x80)
        Fail(file, lineNo, "key must be a printable ASCII character other than '.'");
      if (colors_.count(key) != 0)
        Fail(file, lineNo, std::string("key '") + key + "' is defined twice");
      colors_[key] = ParseHex(lineNo, words[1]);
    }
  }

  // The colour for a key, or nothing when the palette lacks it.
  std::optional<Rgba> Find(char key) const {
    const auto it = colors_.find(key);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
  }

  // For callers that can name only a line. LoadPicture calls Find instead, so that its message can
  // give the column as well.
  Rgba Get(const fs::path& file, int line, char key) const {
    const auto color = Find(key);
    if (!color) Fail(file, line, std::string("colour key '") + key + "' is not in palette.txt");
    return *color;
  }

 private:
  // Reads two hex digits a channel, upper or lower case. "FF8000" becomes 255, 128, 0 and keeps
  // the preset alpha of 255; "FF800080" replaces that alpha with 128.
  Rgba ParseHex(int line, const std::string& hex) const {
    if (hex.size() != 6 && hex.size() != 8) Fail(file_, line, "colour must be RRGGBB or RRGGBBAA");
    std::array<std::uint8_t, 4> parts{0, 0, 0, 255};
    for (std::size_t p = 0; p < hex.size() / 2; ++p) {
      unsigned value = 0;
      for (std::size_t d = 0; d < 2; ++d) {
        const char c = hex[p * 2 + d];
        value *= 16;
        if (c >= '0' && c <= '9')
          value += static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
          value += static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
          value += static_cast<unsigned>(c - 'A' + 10);
        else
          Fail(file_, line, "colour must be RRGGBB or RRGGBBAA");
      }
      parts[p] = static_cast<std::uint8_t>(value);
    }
    Rgba color{parts[0], parts[1], parts[2], parts[3]};
    // A colour with alpha 00 loses its r, g and b, so it is equal to '.' whatever digits were
    // written before the alpha.
    if (color.a == 0) color = Rgba{};
    return color;
  }

  fs::path file_;
  std::map<char, Rgba> colors_;
};

// ---------------------------------------------------------------- pictures

// "Source over" with straight alpha, rounded the same way on every machine.
void BlendOver(Rgba& dst, Rgba src) {
  // An opaque source, or an empty destination, makes the result the source itself. Leaving here
  // also keeps the division below away from zero: past these two returns both alphas are at least
  // 1, so outA is positive.
  if (src.a == 255 || dst.a == 0) {
    if (src.a != 0) dst = src;
    return;
  }
  if (src.a == 0) return;
  // Integers only, so no floating-point rounding can differ between machines. Alpha 128 over alpha
  // 255 gives 128 * 255 + 255 * 127 = 65025, which is 255 once scaled back.
  const int outA = src.a * 255 + dst.a * (255 - src.a);  // scaled by 255
  auto channel = [&](int s, int d) {
    // Each colour is weighted by its share of outA, and adding outA / 2 rounds to nearest. White
    // at alpha 128 over opaque black: 255 * 128 * 255 = 8323200, divided by 65025 is 128. The
    // largest sum, 255 * 65025, still fits an int.
    const int num = s * src.a * 255 + d * dst.a * (255 - src.a);
    return static_cast<std::uint8_t>((num + outA / 2) / outA);
  };
  dst = Rgba{channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b),
             static_cast<std::uint8_t>((outA + 127) / 255)};
}

// Blends rather than copies, so transparent pixels of the picture leave the canvas as it was.
// Parts beyond the canvas are skipped without an error; a caller that wants an error checks first,
// as BuildLogo does.
void Paste(Image& canvas, const Image& picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const int cx = left + x, cy = top + y;
      if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
      BlendOver(canvas.At(cx, cy), picture.At(x, y));
    }
}

// Reads the header lines up to "art", then takes everything below as pixel rows. An "over" picture
// is loaded by the same function, with its name looked up beside this file, so such pictures can
// be stacked. The caller leaves depth at 0; each nested "over" adds one.
Image LoadPicture(const fs::path& file, const Palette& palette, int depth = 0) {
  // Files that name each other would recurse without end. The limit allows a chain of eight "over"
  // steps and stops at the ninth, so a longer chain is refused even if it has no loop.
  if (depth > 8) Fail(file, 0, "\"over\" goes round in a circle");
  const auto lines = ReadLines(file);
  std::optional<Image> base;
  std::size_t i = 0;
  bool sawArt = false;
  for (; i < lines.size(); ++i) {
    const int lineNo = static_cast<int>(i) + 1;
    if (IsBlankOrComment(lines[i])) continue;
    const auto words = Words(lines[i]);
    if (words.size() == 1 && words[0] == "art") {
      sawArt = true;
      // The break skips the loop's own ++i, so this step moves on to the first pixel row.
      ++i;
      break;
    }
    if (words.size() == 2 && words[0] == "over") {
      base = LoadPicture(file.parent_path() / words[1], palette, depth + 1);
      continue;
    }
    Fail(file, lineNo, "expected \"over FILE\" or \"art\", found '" + lines[i] + "'");
  }
  if (!sawArt) Fail(file, 0, "no \"art\" line");

  // From here '#' is no longer a comment sign: each character of a row is looked up in the
  // palette.
  const std::size_t firstRow = i;
  std::size_t lastRow = lines.size();
  while (lastRow > firstRow && lines[lastRow - 1].empty()) --lastRow;  // trailing blank lines
  if (lastRow == firstRow) Fail(file, static_cast<int>(firstRow), "\"art\" has no rows under it");

  // The first row sets the width, and the loop holds the other rows to it. Widths count bytes,
  // which equals pixels because palette keys are single ASCII bytes; a byte of any wider character
  // is not found in the palette and fails.
  const int width = static_cast<int>(lines[firstRow].size());
  const int height = static_cast<int>(lastRow - firstRow);
  Image picture(width, height);
  for (std::size_t row = firstRow; row < lastRow; ++row) {
    const int lineNo = static_cast<int>(row) + 1;
    const std::string& text = lines[row];
    if (static_cast<int>(text.size()) != width)
      Fail(file, lineNo,
           "row is " + std::to_string(text.size()) + " pixels wide, the first row is " +
               std::to_string(width));
    for (int x = 0; x < width; ++x) {
      const auto color = palette.Find(text[static_cast<std::size_t>(x)]);
      if (!color)
        Fail(file, lineNo,
             std::string("column ") + std::to_string(x + 1) + ": colour key '" +
                 text[static_cast<std::size_t>(x)] + "' is not in palette.txt");
      picture.At(x, static_cast<int>(row - firstRow)) = *color;
    }
  }
  if (!base) return picture;
  // The two must match exactly, as the picture is pasted at (0, 0) with no offset to place a
  // smaller one.
  if (base->width != width || base->height != height)
    Fail(file, 0,
         "is " + std::to_string(width) + " x " + std::to_string(height) +
             " but the picture it is drawn over is " + std::to_string(base->width) + " x " +
             std::to_string(base->height));
  Paste(*base, picture, 0, 0);
  return *base;
}

// ---------------------------------------------------------------- fonts

struct Glyph {
  // In font pixels, set from the first row; LoadFont refuses a glyph whose other rows differ, so
  // PaintText can index every row up to this width.
  int width = 0;
  std::vector<std::string> rows;  // '#' ink, '.' empty
};

struct Font {
  int height = 0;
  // Empty columns after each glyph, in font pixels, so PaintText scales it along with the letters.
  int gap = 1;
  // The key is one whole UTF-8 character, cut out by CodePoints both here and in PaintText, so
  // glyphs outside ASCII are found too.
  std::map<std::string, Glyph> glyphs;
};

Font LoadFont(const fs::path& file) {
  Font font;
  const auto lines = ReadLines(file);
  std::size_t i = 0;
  // Moves i to the next line with content but not past it, so lineNo can be taken from i before
  // the loop steps on.
  auto next = [&]() -> const std::string* {
    while (i < lines.size() && IsBlankOrComment(lines[i])) ++i;
    return i < lines.size() ? &lines[i] : nullptr;
  };
  while (const std::string* line = next()) {
    const int lineNo = static_cast<int>(i) + 1;
    const auto words = Words(*line);
    ++i;
    if (words.size() == 2 && words[0] == "height") {
      font.height = ParseInt(file, lineNo, words[1]);
      if (font.height <= 0) Fail(file, lineNo, "height must be positive");
    } else if (words.size() == 2 && words[0] == "gap") {
      font.gap = ParseInt(file, lineNo, words[1]);
    } else if (words.size() == 2 && words[0] == "glyph") {
      // A height of 0 means none was given yet. It has to be known by now, because it decides how
      // many of the following lines belong to the glyph.
      if (font.height == 0) Fail(file, lineNo, "\"height\" must come before the first glyph");
      const auto name = CodePoints(file, lineNo, words[1]);
      if (name.size() != 1) Fail(file, lineNo, "a glyph is named by one character");
      if (font.glyphs.count(name[0]) != 0)
        Fail(file, lineNo, "glyph '" + name[0] + "' is drawn twice");
      Glyph glyph;
      // Moves i and r together over the raw lines without calling next(), which would take a row
      // such as "##.#" for a comment and skip it. An empty line or the end of the file inside a
      // glyph is therefore an error.
      for (int r = 0; r < font.height; ++r, ++i) {
        const int rowNo = static_cast<int>(i) + 1;
        if (i >= lines.size() || lines[i].empty())
          Fail(file, rowNo,
               "glyph '" + name[0] + "' needs " + std::to_string(font.height) + " rows");
        const std::string& row = lines[i];
        if (row.find_first_not_of("#.") != std::string::npos)
          Fail(file, rowNo, "glyph rows use only '#' and '.'");
        if (r == 0) glyph.width = static_cast<int>(row.size());
        if (static_cast<int>(row.size()) != glyph.width)
          Fail(file, rowNo, "glyph rows must all be the same width");
        glyph.rows.push_back(row);
      }
      font.glyphs[name[0]] = std::move(glyph);
    } else {
      Fail(file, lineNo, "expected \"height N\", \"gap N\" or \"glyph C\"");
    }
  }
  if (font.glyphs.empty()) Fail(file, 0, "has no glyphs");
  return font;
}

// ---------------------------------------------------------------- logo

// How a line of logo text is painted: a vertical colour ramp, a bright rim
// along the top of every stroke, a solid side dropped below it for depth,
// and rings of outline around the lot so it stands off any background.
struct TextStyle {
  std::vector<Rgba> fill;     // top to bottom over the height of the line
  std::optional<Rgba> light;  // top pixel of every stroke
  std::optional<Rgba> side;
  int depth = 0;              // how far the side drops, in pixels
  std::vector<Rgba> outline;  // one ring a colour, innermost first
  int slant = 0;              // lean right one pixel every this many rows; 0 upright
};

using Mask = std::vector<std::uint8_t>;

// Turns the name=value words of a "style" line into a TextStyle, resolving palette keys to colours
// now so that painting needs no palette. A single-value setting given twice keeps the last value,
// while repeated fill or outline settings add to the list.
TextStyle ParseStyle(const fs::path& file, int line, const Palette& palette,
                     const std::vector<std::string>& settings) {
  TextStyle style;
  for (const auto& setting : settings) {
    // Splits at the first '=', so the value may itself hold that character: "fill==" means the
    // palette key '='.
    const auto eq = setting.find('=');
    if (eq == std::string::npos || eq + 1 == setting.size())
      Fail(file, line, "style settings look like name=value, found '" + setting + "'");
    const std::string name = setting.substr(0, eq), value = setting.substr(eq + 1);
    auto one = [&]() {
      if (value.size() != 1) Fail(file, line, name + " takes one colour key");
      return palette.Get(file, line, value[0]);
    };
    if (name == "fill") {
      for (char key : value) style.fill.push_back(palette.Get(file, line, key));
    } else if (name == "light") {
      style.light = one();
    } else if (name == "side") {
      style.side = one();
    } else if (name == "depth") {
      style.depth = ParseInt(file, line, value);
    } else if (name == "outline") {
      for (char key : value) style.outline.push_back(palette.Get(file, line, key));
    } else if (name == "slant") {
      style.slant = ParseInt(file, line, value);
    } else {
      Fail(file, line, "unknown style setting '" + name + "'");
    }
  }
  // PaintText divides the height of the line among the fill colours and picks one by index, so it
  // needs at least one.
  if (style.fill.empty()) Fail(file, line, "a style needs fill=KEYS");
  if (style.depth < 0 || style.slant < 0) Fail(file, line, "depth and slant must not be negative");
  return style;
}

// Draws one word in two stages: first it works out masks for letters, side and outline over the
// whole canvas, then it paints each pixel from the one mask that claims it. A word therefore
// blends at most once into a pixel, and half-transparent colours do not build up. left and top are
// canvas pixels; glyph sizes and gaps are multiplied by scale.
void PaintText(const fs::path& file, int line, Image& canvas, const Font& font, int scale, int left,
               int top, const TextStyle& style, const std::string& word) {
  const int w = canvas.width, h = canvas.height;
  auto index = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
  Mask body(static_cast<std::size_t>(w) * h, 0);
  bool clipped = false;
  // Notes a pixel beyond the canvas instead of failing at once; the error is raised after the
  // masks are done.
  auto mark = [&](Mask& mask, int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) {
      clipped = true;
      return;
    }
    mask[index(x, y)] = 1;
  };

  const int textHeight = font.height * scale;
  // Leaning text shifts each row right by how far it sits above the baseline.
  auto lean = [&](int y) {
    // Measured in canvas rows up from the last text row, dividing downwards. With top 10,
    // textHeight 16 and slant 4, rows 22 to 25 move by 0, row 21 by 1 and row 10 by 3.
    return style.slant == 0 ? 0 : (top + textHeight - 1 - y) / style.slant;
  };
  int penX = 0;
  for (const auto& ch : CodePoints(file, line, word)) {
    const auto it = font.glyphs.find(ch);
    if (it == font.glyphs.end()) Fail(file, line, "the font has no glyph '" + ch + "'");
    const Glyph& glyph = it->second;
    for (int gy = 0; gy < font.height; ++gy)
      for (int gx = 0; gx < glyph.width; ++gx) {
        if (glyph.rows[static_cast<std::size_t>(gy)][static_cast<std::size_t>(gx)] != '#') continue;
        for (int sy = 0; sy < scale; ++sy)
          for (int sx = 0; sx < scale; ++sx) {
            const int y = top + gy * scale + sy;
            // Each font pixel becomes a scale by scale block, but the lean is taken for each
            // canvas row, so a large scale still slopes in one-pixel steps. At scale 2, after a
            // glyph 5 wide with gap 1, the next letter starts at left + 12.
            mark(body, left + (penX + gx) * scale + sx + lean(y), y);
          }
      }
    penX += glyph.width + font.gap;
  }

  // Answers false beyond the canvas, so the neighbour tests below need no bounds checks of their
  // own.
  auto in = [&](const Mask& mask, int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && mask[index(x, y)] != 0;
  };

  // The side: the letters pushed straight down, showing below each stroke.
  Mask solid = body;
  // Holds only the pixels that the letters do not cover, so side and body never overlap. solid is
  // the two together, the shape that the outline and the flood go round.
  Mask side(body.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!in(body, x, y)) continue;
      for (int d = 1; d <= style.depth; ++d) {
        if (in(body, x, y + d)) continue;
        mark(side, x, y + d);
        mark(solid, x, y + d);
      }
    }

  // The outline: rings around letters and side together, each one pixel
  // wider than the last, with the square corners trimmed so they read round.
  std::vector<int> ring(body.size(), 0);  // 0 none, else which ring, from 1
  const int rings = static_cast<int>(style.outline.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!in(solid, x, y)) continue;
      for (int dy = -rings; dy <= rings; ++dy)
        for (int dx = -rings; dx <= rings; ++dx) {
          // A pixel belongs to the smallest ring whose square + 1 is not below the squared
          // distance. (1, 1) has 2 and falls in ring 1; (2, 1) has 5 and falls in ring 2; (2, 2)
          // has 8, needs ring 3, and is left out when there are two rings. That is what trims the
          // corners.
          const int distance2 = dx * dx + dy * dy;
          int which = 1;
          while (which <= rings && distance2 > which * which + 1) ++which;
          if (which > rings || in(solid, x + dx, y + dy)) continue;
          const int rx = x + dx, ry = y + dy;
          if (rx < 0 || ry < 0 || rx >= w || ry >= h) {
            clipped = true;
            continue;
          }
          int& current = ring[index(rx, ry)];
          // Several solid pixels can reach the same spot; keeping the smallest number puts it in
          // the ring of the nearest one, whatever the scan order.
          if (current == 0 || which < current) current = which;
        }
    }
  // Only the innermost ring goes inside closed letters such as 'o': the rest
  // would fill the hole. Outside is what a flood from the canvas edge reaches.
  Mask outside(body.size(), 0);
  // A list of pixels still to visit, used instead of recursion, whose depth would grow with the
  // canvas.
  std::vector<std::pair<int, int>> todo;
  auto reach = [&](int x, int y) {
    // Only solid pixels stop the flood; ring pixels do not, so it passes through the outer
    // outline. Marking a pixel as it is added means it is added only once, which is why the loop
    // ends.
    if (x < 0 || y < 0 || x >= w || y >= h || in(solid, x, y) || outside[index(x, y)] != 0) return;
    outside[index(x, y)] = 1;
    todo.emplace_back(x, y);
  };
  // Starts from all four edges, since letters may split the space around them into parts that meet
  // only one edge.
  for (int x = 0; x < w; ++x) reach(x, 0), reach(x, h - 1);
  for (int y = 0; y < h; ++y) reach(0, y), reach(w - 1, y);
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    // Steps go to the four direct neighbours only, so the flood cannot slip between two solid
    // pixels that touch at a corner.
    reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (ring[index(x, y)] > 1 && outside[index(x, y)] == 0) ring[index(x, y)] = 0;

  // Comes after every mask, so it covers letters, side and outline alike, and before any painting,
  // so a word that fails has changed nothing on the canvas.
  if (clipped) Fail(file, line, "'" + word + "' runs off the canvas");

  const int bands = static_cast<int>(style.fill.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba& dst = canvas.At(x, y);
      if (const int which = ring[index(x, y)]; which != 0) {
        BlendOver(dst, style.outline[static_cast<std::size_t>(which - 1)]);
      } else if (in(side, x, y) && style.side) {
        BlendOver(dst, *style.side);
      } else if (in(body, x, y)) {
        // The rim goes on any letter pixel with no letter pixel straight above, so the bars inside
        // a letter get one too, not only its top. It replaces the fill there.
        if (style.light && !in(body, x, y - 1)) {
          BlendOver(dst, *style.light);
          continue;
        }
        // Splits the text height evenly, rounding down. With 16 rows and 3 colours, rows 0 to 5
        // take the first, 6 to 10 the second and 11 to 15 the third.
        const int band = std::clamp((y - top) * bands / textHeight, 0, bands - 1);
        BlendOver(dst, style.fill[static_cast<std::size_t>(band)]);
      }
    }
}

// Carries out the lines from top to bottom on one canvas, so later words and pictures cover
// earlier ones, and a font or style must be defined above the text that uses it. File names are
// looked up beside the logo file.
Image BuildLogo(const fs::path& file, const Palette& palette) {
  const auto lines = ReadLines(file);
  std::optional<Image> canvas;
  std::map<std::string, Font> fonts;
  std::map<std::string, TextStyle> styles;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int lineNo = static_cast<int>(i) + 1;
    if (IsBlankOrComment(lines[i])) continue;
    const auto words = Words(lines[i]);
    const std::string& what = words[0];
    if (what != "canvas" && !canvas) Fail(file, lineNo, "\"canvas W H\" must come first");
    if (what == "canvas" && words.size() == 3) {
      const int w = ParseInt(file, lineNo, words[1]), h = ParseInt(file, lineNo, words[2]);
      if (w <= 0 || h <= 0) Fail(file, lineNo, "canvas must have a positive size");
      // Another "canvas" line starts again with an empty image and drops what was painted so far.
      canvas = Image(w, h);
    } else if (what == "font" && words.size() == 3) {
      fonts[words[1]] = LoadFont(file.parent_path() / words[2]);
    } else if (what == "style" && words.size() >= 3) {
      styles[words[1]] = ParseStyle(file, lineNo, palette,
                                    std::vector<std::string>(words.begin() + 2, words.end()));
    } else if (what == "text" && words.size() == 7) {
      const auto font = fonts.find(words[1]);
      if (font == fonts.end()) Fail(file, lineNo, "no font called '" + words[1] + "'");
      const auto style = styles.find(words[5]);
      if (style == styles.end()) Fail(file, lineNo, "no style called '" + words[5] + "'");
      const int scale = ParseInt(file, lineNo, words[2]);
      if (scale < 1) Fail(file, lineNo, "scale must be 1 or more");
      PaintText(file, lineNo, *canvas, font->second, scale, ParseInt(file, lineNo, words[3]),
                ParseInt(file, lineNo, words[4]), style->second, words[6]);
    } else if (what == "picture" && words.size() == 4) {
      const Image picture = LoadPicture(file.parent_path() / words[1], palette);
      const int x = ParseInt(file, lineNo, words[2]), y = ParseInt(file, lineNo, words[3]);
      // Paste would silently cut off whatever does not fit, so the position is checked here first.
      if (x < 0 || y < 0 || x + picture.width > canvas->width ||
          y + picture.height > canvas->height)
        Fail(file, lineNo, "'" + words[1] + "' runs off the canvas");
      Paste(*canvas, picture, x, y);
    } else {
      Fail(file, lineNo,
           "expected one of: canvas W H | font NAME FILE | style NAME SETTINGS... | "
           "text FONT SCALE X Y STYLE WORD | picture FILE X Y");
    }
  }
  if (!canvas) Fail(file, 0, "has no canvas");
  return *canvas;
}

// ---------------------------------------------------------------- the seven images

struct Target {
  const char* image;   // file name under the assets folder
  const char* source;  // file name under the source folder
  bool tile;           // exactly 32 x 32
  bool opaque;         // no see-through pixels at all
};

// File names are fixed by the game, which loads them by these exact names.
constexpr std::array<Target, 7> kTargets{{
    {"hito.png", "hito.txt", true, false},
    {"kusa.png", "kusa.txt", true, true},
    {"ti.png", "ti.txt", true, true},
    {"dai.png", "dai.txt", true, true},
    {"ana.png", "ana.txt", true, false},
    {"toge.png", "toge.txt", true, false},
    {"もじすくろーる.png", "logo.txt", false, false},
}};

// CheckFits writes this size and the two logo limits out as text in its messages, so a change here
// needs the same change there.
constexpr int kTile = 32;
constexpr int kLogoMaxWidth = 280;
constexpr int kLogoMaxHeight = 110;

// Rules the game's drawing relies on; a slip in an edit fails loudly here
// instead of showing up as a black seam or a floating hero on screen.
void CheckFits(const fs::path& source, const Target& target, const Image& image) {
  if (target.tile && (image.width != kTile || image.height != kTile))
    Fail(source, 0,
         "must be 32 x 32, is " + std::to_string(image.width) + " x " +
             std::to_string(image.height));
  if (!target.tile && (image.width > kLogoMaxWidth || image.height > kLogoMaxHeight))
    Fail(source, 0,
         "must fit in 280 x 110 above the menu, is " + std::to_string(image.width) + " x " +
             std::to_string(image.height));
  if (target.opaque) {
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.At(x, y).a != 255)
          Fail(source, 0,
               "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                   ") lets the background through; this tile must be solid");
  }
  // The name picks the hero's extra rule, so it must stay the same as in kTargets. One fully
  // opaque pixel anywhere in the last row is enough.
  if (std::string_view(target.image) == "hito.png") {
    // The hero's box rests on the ground, so his feet must be on the last row.
    bool feet = false;
    for (int x = 0; x < image.width; ++x) feet = feet || image.At(x, image.height - 1).a == 255;
    if (!feet) Fail(source, 0, "the hero's feet must reach the bottom row");
  }
}

// Builds and checks all the images before anything is returned. The first problem throws, so Run
// never writes or compares a partly built set. The map is keyed by image file name, and Check
// relies on every target being in it.
std::map<std::string, Image> BuildAll(const fs::path& sourceDir) {
  const Palette palette(sourceDir / "palette.txt");
  std::map<std::string, Image> images;
  for (const Target& target : kTargets) {
    const fs::path source = sourceDir / target.source;
    Image image = std::string_view(target.source) == "logo.txt" ? BuildLogo(source, palette)
                                                                : LoadPicture(source, palette);
    // One spelling for "nothing here", so a re-save cannot change the pixels.
    for (Rgba& p : image.pixels)
      if (p.a == 0) p = Rgba{};
    CheckFits(source, target, image);
    images[target.image] = std::move(image);
  }
  return images;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Returns null when SDL cannot make the surface, and Write then reports SDL's error.
SurfacePtr ToSurface(const Image& image) {
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  SDL_LockSurface(surface.get());
  for (int y = 0; y < image.height; ++y) {
    // Rows are found through pitch, in bytes, because SDL may pad a row beyond width * 4. RGBA32
    // names the order in memory, so the bytes are r, g, b, a on any machine.
    auto* row = static_cast<std::uint8_t*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < image.width; ++x) {
      const Rgba& p = image.At(x, y);
      row[x * 4 + 0] = p.r;
      row[x * 4 + 1] = p.g;
      row[x * 4 + 2] = p.b;
      row[x * 4 + 3] = p.a;
    }
  }
  SDL_UnlockSurface(surface.get());
  return surface;
}

// Gives nothing both for a missing file and for one that cannot be decoded; Check tells them apart
// afterwards.
std::optional<Image> ReadPng(const fs::path& file) {
  SurfacePtr loaded(IMG_Load(file.string().c_str()));
  if (!loaded) return std::nullopt;
  // A PNG may be stored with a colour table or without alpha. Converting to one layout first lets
  // the loop read four bytes a pixel, and the comparison then depends on the pixels rather than on
  // how the file was encoded.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return std::nullopt;
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba.get());
  for (int y = 0; y < image.height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                      static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
      image.At(x, y) = Rgba{pixel[0], pixel[1], pixel[2], pixel[3]};
    }
  }
  SDL_UnlockSurface(rgba.get());
  return image;
}

// A PNG file's bytes, encoded in memory so that the file is replaced whole.
struct PngBuffer {
  std::string bytes;
  // Where the next write lands. A seek moves it, possibly past the end of bytes.
  std::size_t at = 0;

  static PngBuffer& Of(SDL_RWops* rw) { return *static_cast<PngBuffer*>(rw->hidden.unknown.data1); }
};

std::optional<std::string> EncodePng(SDL_Surface* surface) {
  PngBuffer buffer;
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return std::nullopt;
  rw->type = SDL_RWOPS_UNKNOWN;
  // The callbacks are plain function pointers and cannot capture, so they reach the buffer through
  // this pointer. It points at a local variable, so the stream must not be used after this
  // function returns.
  rw->hidden.unknown.data1 = &buffer;
  rw->size = [](SDL_RWops* self) { return static_cast<Sint64>(PngBuffer::Of(self).bytes.size()); };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    PngBuffer& b = PngBuffer::Of(self);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.at)
                                                : static_cast<Sint64>(b.bytes.size());
    // SDL_SetError returns -1, the result SDL expects from a failed seek, and the position stays
    // as it was.
    if (base + offset < 0) return SDL_SetError("seek before the start");
    b.at = static_cast<std::size_t>(base + offset);
    return base + offset;
  };
  rw->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
    PngBuffer& b = PngBuffer::Of(self);
    const std::size_t length = size * count;
    // Grows the buffer only as far as this write needs, filling any gap left by a seek with zero
    // bytes. Writing 4 bytes at 10 into a 10-byte buffer makes it 14; writing them at 2 overwrites
    // and leaves it at 10.
    if (b.bytes.size() < b.at + length) b.bytes.resize(b.at + length);
    b.bytes.replace(b.at, length, static_cast<const char*>(data), length);
    b.at += length;
    return count;
  };
  rw->close = [](SDL_RWops* self) {
    SDL_FreeRW(self);
    return 0;
  };
  // The final 1 asks SDL_image to close the stream, which runs the close callback above and frees
  // rw, so it must not be freed again here.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) return std::nullopt;
  return std::move(buffer.bytes);
}

// Stops at the first image that fails, and those already replaced stay replaced. Each file is
// encoded in full before its path is touched, so an encoding error leaves the old picture in
// place.
int Write(const std::map<std::string, Image>& images, const fs::path& outDir) {
  std::error_code error;
  fs::create_directories(outDir, error);
  if (error) {
    Log("cannot create " + outDir.string() + ": " + error.message());
    return 2;
  }
  for (const auto& [name, image] : images) {
    const SurfacePtr surface = ToSurface(image);
    const std::optional<std::string> png = surface ? EncodePng(surface.get()) : std::nullopt;
    // The names in kTargets are UTF-8 and one is not ASCII, hence the explicit conversion instead
    // of relying on the system's narrow encoding.
    const std::string path = base::Utf8FromPath(outDir / base::PathFromUtf8(name));
    if (!png) {
      Log("cannot write " + path + ": " + SDL_GetError());
      return 2;
    }
    if (const std::string why = base::WriteFileAtomically(path, *png); !why.empty()) {
      Log(why);
      return 2;
    }
  }
  std::printf("make-assets: wrote %zu images to %s\n", images.size(), outDir.string().c_str());
  return 0;
}

// Goes through all the targets even after a mismatch, so one run lists every image that needs
// work. The findings go to standard output, one line each.
int Check(const std::map<std::string, Image>& images, const fs::path& assetsDir) {
  int differing = 0;
  for (const Target& target : kTargets) {
    const Image& wanted = images.at(target.image);
    const fs::path path = assetsDir / target.image;
    const auto found = ReadPng(path);
    std::string problem;
    if (!found) {
      problem = fs::exists(path) ? "cannot be decoded" : "is missing";
    } else if (found->width != wanted.width || found->height != wanted.height) {
      problem = "is " + std::to_string(found->width) + " x " + std::to_string(found->height) +
                ", its sources make " + std::to_string(wanted.width) + " x " +
                std::to_string(wanted.height);
    } else {
      int count = 0, firstX = -1, firstY = -1;
      for (int y = 0; y < wanted.height; ++y)
        for (int x = 0; x < wanted.width; ++x)
          if (!(found->At(x, y) == wanted.At(x, y))) {
            // count++ yields the old value, so the position is stored for the first difference
            // only, in reading order.
            if (count++ == 0) firstX = x, firstY = y;
          }
      if (count > 0)
        problem = "differs from its sources in " + std::to_string(count) +
                  (count == 1 ? " pixel" : " pixels") + ", first at (" + std::to_string(firstX) +
                  ", " + std::to_string(firstY) + ")";
    }
    if (!problem.empty()) {
      std::printf("%s %s\n", path.string().c_str(), problem.c_str());
      ++differing;
    }
  }
  if (differing > 0) Log("to refresh them run: make-assets SOURCE_DIR " + assetsDir.string());
  return differing == 0 ? 0 : 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: make-assets SOURCE_DIR OUT_DIR\n"
               "       make-assets --check SOURCE_DIR ASSETS_DIR\n");
  return 2;
}

int Run(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool check = !args.empty() && args[0] == "--check";
  // The size test comes first, so args[0] is read only when it exists. Refusing a leading '-'
  // keeps a mistyped option from being taken for a source folder.
  if (args.size() != (check ? 3u : 2u) || (!check && !args[0].empty() && args[0][0] == '-'))
    return Usage();
  const fs::path sourceDir = args[check ? 1 : 0];
  const fs::path outDir = args[check ? 2 : 1];

  std::map<std::string, Image> images;
  try {
    images = BuildAll(sourceDir);
  } catch (const SourceError& error) {
    Log(error.what());
    return 2;
  }
  return check ? Check(images, outDir) : Write(images, outDir);
}

}  // namespace

int main(int argc, char** argv) {
  // IMG_Init returns the formats that are ready, so the PNG bit is tested rather than the whole
  // value.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    Log(std::string("PNG support unavailable: ") + IMG_GetError());
    return 2;
  }
  // Run has released its surfaces by the time it returns, so the libraries are shut down with none
  // left in use.
  const int status = Run(argc, argv);
  IMG_Quit();
  SDL_Quit();
  return status;
}
