// The hidden temporary files a replay writes beside its output hold a lock
// for as long as their run goes on. One that nobody holds was left by a run
// that was stopped before it could remove it (killed, or the machine went
// down), and the next run that writes into that folder removes it.
#pragma once

#include <cstddef>
#include <string>

#include "base/readable_file.h"

namespace replay {

// Opens the temporary file at path again and locks it, for as long as the
// returned file stays open: another run sees it is still being written.
// (On Windows nothing: an open file is never removed there.)
base::ReadableFile HoldTemporary(const std::string& path);

// Removes, in the folder of the temporary file `own`, every other regular
// file named with `prefix` that no run holds and that has not changed for
// a while (a run holds its file from a moment after it made it). Returns
// how many went.
std::size_t RemoveStaleTemporaries(const std::string& own, const std::string& prefix);

}  // namespace replay
