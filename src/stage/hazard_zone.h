// An open rectangle for the player's top-left corner: inside it, the player
// touches spikes. Every bound is a strict comparison, so an edge is outside.
#pragma once

namespace sr {

struct HazardZone {
  float minX;
  float maxX;
  float minY;
  float maxY;

  constexpr bool Contains(float x, float y) const {
    return minX < x && x < maxX && minY < y && y < maxY;
  }
  friend bool operator==(const HazardZone&, const HazardZone&) = default;
};

}  // namespace sr
