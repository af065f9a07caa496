// Whether a practice session's record starts as its "# practice from PASS of
// HASH" line says: its first PASS passes are the route's, played unseen from
// the title, before the player took over.
#pragma once

#include <string>

#include "record/record_bytes.h"

namespace sr {

// "" for a record that is no practice's, or whose start agrees with its
// practice line; otherwise what does not. The pass must be a point the
// menus offer on that route. On the shipped route each of those
// passes must hold the route's own keys; on a best run's route, which the
// record alone does not hold, they must be as such a route holds them: the
// title's pass with no keys, Enter in the round's first, and only the keys
// a round reads (left, right, jump).
std::string PracticeProblem(const RecordBytes& record);

}  // namespace sr
