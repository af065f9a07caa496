#include "game/trace_line.h"

#include <cstdio>

namespace sr {

void AppendFloat(std::string& out, float value) {
  char digits[32];
#ifdef __cpp_lib_to_chars
  // to_chars with a precision is defined to match printf's %g, and it
  // spares a format-string parse for each of the six floats of a pass.
  const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                    std::chars_format::general, 9);
  out.append(digits, result.ptr);
#else
  // A standard library without floating-point to_chars (the browser's).
  const int length = std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(value));
  out.append(digits, static_cast<std::size_t>(length));
#endif
}

void AppendTraceLine(std::string& out, std::uint64_t pass, const Game& game) {
  const RoundState& r = game.round;
  AppendInt(out, pass);
  out += ' ';
  AppendInt(out, static_cast<int>(game.scene));
  for (float value : {r.worldX, r.playerY, r.trackY, r.screenX, r.scrollX, r.fallSpeed}) {
    out += ' ';
    AppendFloat(out, value);
  }
  for (int value : {static_cast<int>(r.jumpPhase), r.jumpTick, r.platformJumpTick,
                    r.abovePlatformLevel, r.onPlatformLevel, game.menu.menuCursor}) {
    out += ' ';
    AppendInt(out, value);
  }
  out += '\n';
}

}  // namespace sr
