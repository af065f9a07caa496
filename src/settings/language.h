#pragma once

namespace sr {

// The language every text of the game is drawn in.
enum class Language : int { Japanese, English };

}  // namespace sr
