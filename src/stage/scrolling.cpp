#include "stage/scrolling.h"

namespace sr {
namespace {

constexpr float kRightmostScreenX = 608.0f;  // 640 minus the player's width

}  // namespace

void HorizontalStep(const Stage& stage, RoundState& r, const Input& input) {
  r.scrollX = r.scrollX - static_cast<float>(r.scrollSpeed);
  r.screenX = r.screenX - static_cast<float>(r.scrollSpeed);
  r.worldX = r.screenX - r.scrollX;
  // A step right reaches worldX only in the next pass, so this pass's stage
  // tests still see the player where it stood.
  if (Held(input, Key::Right)) {
    r.screenX = r.screenX + r.moveSpeed;
    if (r.screenX > kRightmostScreenX) r.screenX = kRightmostScreenX;
  }
  if (Held(input, Key::Left)) {
    r.screenX = r.screenX - r.moveSpeed;
    r.worldX = r.worldX - r.moveSpeed;
  }
  if (r.screenX < 0.0f) {
    r.screenX = 0.0f;
    r.worldX = r.worldX + static_cast<float>(r.scrollSpeed);
  }
  const float scrollEnd = -stage.rules.scrollEnd;
  if (r.scrollX < scrollEnd) {
    r.scrollX = scrollEnd;
    r.scrollSpeed = 0;
  }
}

void DrawPlayer(kit::Kit& kit, const RoundState& r, int imgPlayer) {
  kit.DrawImage(static_cast<int>(r.screenX), static_cast<int>(r.playerY), imgPlayer);
}

}  // namespace sr
