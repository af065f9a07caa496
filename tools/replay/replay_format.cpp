/*
 * Turns what the headless kit recorded into lines of text, appended to the caller's string. Fields
 * are separated by one space and each line ends with a line feed. Nothing is written out or
 * cleared here: the caller flushes the string, and for music it also remembers how far the log has
 * been written.
 */
#include "tools/replay/replay_format.h"

#include <initializer_list>

namespace replay {
namespace {

using sr::AppendInt;

// " 1 2 3": each value after a space.
void AppendSpacedInts(std::string& out, std::initializer_list<int> values) {
  for (int value : values) {
    out += ' ';
    AppendInt(out, value);
  }
}

// rrggbb, or aarrggbb for a see-through colour.
void AppendColor(std::string& out, kit::Color color) {
  static constexpr char kHex[] = "0123456789abcdef";
  // The shift of the first hex digit: 20 gives six digits for an opaque colour, 28 gives eight.
  // 0xFF12AB00 becomes 12ab00, and 0x8012AB00 becomes 8012ab00.
  const int first = (color >> 24) == 0xFF ? 20 : 28;
  for (int shift = first; shift >= 0; shift -= 4) out += kHex[(color >> shift) & 0xF];
}

}  // namespace

// The order must match the fields of sr::AppendTraceLine, which is defined with the game; a column
// changed there has to change here.
const char kTraceHeader[] =
    "# pass scene worldX playerY trackY screenX scrollX fallSpeed jumpPhase jumpTick "
    "platformJumpTick abovePlatformLevel onPlatformLevel menuCursor\n";

void AppendCallLog(std::string& out, std::uint64_t pass, const kit::HeadlessKit& kit) {
  // Written even when the pass drew nothing, so each logged pass has its heading.
  out += "pass ";
  AppendInt(out, pass);
  out += '\n';
  for (const kit::DrawCall& call : kit.Calls()) {
    switch (call.kind) {
      case kit::DrawCall::Kind::Image:
        out += "image";
        AppendSpacedInts(out, {call.x, call.y});
        out += ' ';
        // The name rather than the handle, so that the log does not depend on how handles are
        // numbered.
        out += kit.ImageName(call.handle);
        break;
      case kit::DrawCall::Kind::Part:
        out += "part";
        AppendSpacedInts(out, {call.x, call.y});
        out += ' ';
        out += kit.ImageName(call.handle);
        AppendSpacedInts(out, {call.part.left, call.part.top, call.part.width, call.part.height});
        if (call.part.mirrored) out += " mirrored";
        break;
      case kit::DrawCall::Kind::Box:
        out += "box";
        AppendSpacedInts(out, {call.x, call.y, call.x2, call.y2});
        out += ' ';
        AppendColor(out, call.color);
        break;
      case kit::DrawCall::Kind::Text:
        out += "text";
        AppendSpacedInts(out, {call.x, call.y});
        out += ' ';
        AppendColor(out, call.color);
        out += ' ';
        // The text comes last because it may contain spaces: all that follows the colour belongs
        // to it.
        out += call.text;
        break;
    }
    out += '\n';
  }
}

void AppendSoundLines(std::string& out, std::uint64_t pass, const kit::HeadlessKit& kit) {
  for (const kit::Sound sound : kit.Sounds()) {
    // The pass number is on every line, as there is no heading: a pass without sounds leaves no
    // trace.
    AppendInt(out, pass);
    out += ' ';
    out += kit::SoundName(sound);
    out += '\n';
  }
}

void AppendMusicLines(std::string& out, std::uint64_t pass, const kit::HeadlessKit& kit,
                      std::size_t from) {
  const std::vector<std::string>& log = kit.MusicLog();
  // When from equals the size of the log, nothing is added.
  for (std::size_t i = from; i < log.size(); ++i) {
    AppendInt(out, pass);
    out += ' ';
    out += log[i];
    out += '\n';
  }
}

}  // namespace replay
