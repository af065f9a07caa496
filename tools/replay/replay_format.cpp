#include "tools/replay/replay_format.h"

#include <charconv>
#include <initializer_list>

namespace replay {
namespace {

template <typename Int>
void AppendInt(std::string& out, Int value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// " 1 2 3": each value after a space.
void AppendSpacedInts(std::string& out, std::initializer_list<int> values) {
  for (int value : values) {
    out += ' ';
    AppendInt(out, value);
  }
}

void AppendColor(std::string& out, kit::Color color) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (int shift = 20; shift >= 0; shift -= 4) out += kHex[(color >> shift) & 0xF];
}

}  // namespace

const char kTraceHeader[] =
    "# pass scene worldX playerY trackY screenX scrollX fallSpeed jumpPhase jumpTick "
    "platformJumpTick abovePlatformLevel onPlatformLevel menuCursor\n";

void AppendFloat(std::string& out, float value) {
  // to_chars with a precision is defined to match printf's %g, and it
  // spares a format-string parse for each of the six floats of a pass.
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                    std::chars_format::general, 9);
  out.append(digits, result.ptr);
}

void AppendTraceLine(std::string& out, std::uint64_t pass, const sr::Game& game) {
  const sr::RoundState& r = game.round;
  AppendInt(out, pass);
  out += ' ';
  AppendInt(out, static_cast<int>(game.scene));
  for (float value : {r.worldX, r.playerY, r.trackY, r.screenX, r.scrollX, r.fallSpeed}) {
    out += ' ';
    AppendFloat(out, value);
  }
  AppendSpacedInts(out, {static_cast<int>(r.jumpPhase), r.jumpTick, r.platformJumpTick,
                         r.abovePlatformLevel, r.onPlatformLevel, game.menu.menuCursor});
  out += '\n';
}

void AppendCallLog(std::string& out, std::uint64_t pass, const kit::HeadlessKit& kit) {
  out += "pass ";
  AppendInt(out, pass);
  out += '\n';
  for (const kit::DrawCall& call : kit.Calls()) {
    switch (call.kind) {
      case kit::DrawCall::Kind::Image:
        out += "image";
        AppendSpacedInts(out, {call.x, call.y});
        out += ' ';
        out += kit.ImageName(call.handle);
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
        out += call.text;
        break;
    }
    out += '\n';
  }
}

void AppendSoundLines(std::string& out, std::uint64_t pass, const kit::HeadlessKit& kit) {
  for (const kit::Sound sound : kit.Sounds()) {
    AppendInt(out, pass);
    out += ' ';
    out += kit::SoundName(sound);
    out += '\n';
  }
}

}  // namespace replay
