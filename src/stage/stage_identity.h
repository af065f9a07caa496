// A stage's identity: a hash of what plays on it (its grid and tables in
// canonical form, stage/stage_file.h), so a renamed stage or a stage file
// with other comments is the same stage, and any change to a cell or a
// bound makes another.
#pragma once

#include <cstdint>
#include <string>

#include "stage/stage.h"

namespace sr {

// 64-bit FNV-1a of the stage's play text.
std::uint64_t StageHash(const Stage& stage);

// The hash as 16 lower-case hex digits.
std::string StageHashText(const Stage& stage);

}  // namespace sr
