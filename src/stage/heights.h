#pragma once

namespace sr {

// Heights of the player's top edge: standing on the ground (whose tiles start
// at y 384), on a platform (tiles at y 224..256) and on a high platform, one
// cell higher (tiles at y 192..224).
inline constexpr float kGroundY = 352.0f;
inline constexpr float kPlatformY = 192.0f;
inline constexpr float kHighPlatformY = 160.0f;

}  // namespace sr
