// How fast a record is watched: the display keeps its 60 pictures a second,
// and the speed says how many passes of the game each of them stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sr {

enum class WatchSpeed { Half, Normal, Double, Quadruple };

// "0.5", "1", "2" or "4"; nullopt for anything else.
std::optional<WatchSpeed> ParseWatchSpeed(std::string_view text);

// How many pictures are shown before pass `pass` (counting from 0): every
// pass's picture twice at half speed, once at normal speed, and only every
// second or fourth one when faster, so that the game runs that many passes
// for each picture shown.
int PresentsBeforePass(WatchSpeed speed, std::uint64_t pass);

}  // namespace sr
