#include "stage/hero_draw.h"

#include <array>

namespace sr {
namespace {

constexpr int kHeroSize = 32;
// The picture's rows 0 to 25 are his head and tunic; below, the back leg
// takes columns 0 to 16 and the front leg columns 17 to 31 (hito.txt).
constexpr int kLegsTop = 26;
constexpr int kFrontLegLeft = 17;

struct LegMove {
  int dx = 0;
  int dy = 0;  // up is negative; a lifted leg tucks under the tunic
};

struct PoseLegs {
  LegMove back;
  LegMove front;
};

// Indexed by HeroPose, facing right.
constexpr std::array<PoseLegs, 7> kPoseLegs = {{
    {{0, 0}, {0, 0}},     // Stand
    {{-3, 0}, {3, 0}},    // Run1: legs apart
    {{0, -3}, {0, 0}},    // Run2: the back leg lifted, passing
    {{3, 0}, {-3, 0}},    // Run3: legs crossed the other way
    {{0, 0}, {0, -3}},    // Run4: the front leg lifted
    {{-1, -3}, {2, -1}},  // Jump: knees up
    {{-1, 0}, {1, 0}},    // Fall: legs hanging apart
}};

// Draws the picture's columns [left, left + width), rows [top, top + height),
// placed as they sit in the picture moved by (dx, dy), mirrored about the
// picture's middle when facing left.
void DrawCut(kit::Kit& kit, int x, int y, int handle, kit::ImagePart part, LegMove move,
             bool left) {
  part.mirrored = left;
  const int column = left ? kHeroSize - part.left - part.width - move.dx : part.left + move.dx;
  kit.DrawImagePart(x + column, y + part.top + move.dy, handle, part);
}

}  // namespace

void DrawHero(kit::Kit& kit, int x, int y, int imgPlayer, const HeroLook& look) {
  const bool left = look.facing == HeroFacing::Left;
  if (look.pose == HeroPose::Stand && !left) {
    kit.DrawImage(x, y, imgPlayer);
    return;
  }
  const PoseLegs& legs = kPoseLegs[static_cast<std::size_t>(look.pose)];
  const int legsHeight = kHeroSize - kLegsTop;
  DrawCut(kit, x, y, imgPlayer, {0, kLegsTop, kFrontLegLeft, legsHeight, false}, legs.back, left);
  DrawCut(kit, x, y, imgPlayer,
          {kFrontLegLeft, kLegsTop, kHeroSize - kFrontLegLeft, legsHeight, false}, legs.front,
          left);
  DrawCut(kit, x, y, imgPlayer, {0, 0, kHeroSize, kLegsTop, false}, {}, left);
}

}  // namespace sr
