#include "stage/round_state.h"

namespace sr {

void ResetRound(RoundState& round) {
  round.worldX = 40.0f;
  round.trackY = 352.0f;
  round.jumpBaseY = 352.0f;
  round.screenX = 40.0f;
  round.playerY = 352.0f;
  round.jumpPhase = JumpPhase::OnGround;
  round.fallSpeed = 0.0f;
  round.jumpTick = 0;
  round.platformJumpTick = 120;
  round.moveSpeed = 3.0f;
  round.nextY = 0.0f;
  round.abovePlatformLevel = 0;
  round.onPlatformLevel = 0;
  round.scrollSpeed = 1;
  round.scrollX = 0.0f;
  round.reachedGoal = 0;
  round.missed = 0;
}

}  // namespace sr
