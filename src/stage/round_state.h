// Everything that changes during one attempt at the stage.
#pragma once

#include <cstdint>

#include "stage/heights.h"

namespace sr {

enum class JumpPhase : int {
  OnGround = 0,
  GroundJump = 1,
  OnPlatform = 2,
  PlatformJump = 3,
  Falling = 4,
};

// Positions in pixels; y grows downwards and is the player's top edge.
// Stage x = screen x - scrollX. The defaults are the start values: every
// round starts from exactly these (kRoundStart).
struct RoundState {
  float worldX = 40.0f;        // player's left edge in the stage
  float trackY = kGroundY;     // height that jumps and falls carry on from
  float jumpBaseY = kGroundY;  // base of the ground-jump arc
  float screenX = 40.0f;       // player's left edge on the screen
  float playerY = kGroundY;    // drawn height, used by every height test
  float moveSpeed = 3.0f;
  std::int32_t platformJumpTick = 120;  // not 0: the first platform press re-lands
  std::int32_t scrollSpeed = 1;
  float scrollX = 0.0f;   // 0 down to -2560
  float jumpLift = 0.0f;  // scratch, computed before every use
  float fallSpeed = 0.0f;
  JumpPhase jumpPhase = JumpPhase::OnGround;
  std::int32_t onPlatformLevel = 0;
  float nextY = 0.0f;  // scratch
  std::int32_t jumpTick = 0;
  std::int32_t abovePlatformLevel = 0;
  // The height the player stands at on the platform it is on, or jumped or
  // fell from: kPlatformY, or kHighPlatformY up on a high platform.
  float platformY = kPlatformY;
};

// The state every round starts from.
inline constexpr RoundState kRoundStart{};

// Writes the start values back, all but jumpLift, which keeps its value.
void ResetRound(RoundState& round);

}  // namespace sr
