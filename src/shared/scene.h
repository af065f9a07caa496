#pragma once

namespace sr {

// The screen on show. Each frame runs the block of every screen whose value
// `scene` holds at that moment, in this order.
enum class Scene : int {
  Menu = 0,
  Playing = 1,
  Cleared = 2,
  GameOver = 3,
  HowToPlay = 4,
};

// What a screen block asks of the frame loop.
enum class BlockResult { Continue, LeaveLoop };

}  // namespace sr
