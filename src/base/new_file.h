// Files that come into being only where nothing was: the records the game
// writes never take the place of a file, a link or a device that is already
// there, unless the player named it (see record_file.h). Renaming onto
// nothing is the system's (system.h: RenameOntoNothing).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// Creates path for writing only if nothing is there, not even a link to
// nothing. -1 with why when it cannot; taken when something was there.
int CreateNewFile(const std::string& path, bool& taken, std::string& why);

// The first `length` bytes of the file open as source, then tail, written to
// a new file beside target, forced to disk and renamed to target: over what
// is there when replace is set, else only onto nothing (taken when something
// was). A failure leaves target as it was and no new file behind. Returns ""
// or why.
std::string CopyToFile(int source, std::uint64_t length, std::string_view tail,
                       const std::string& target, bool replace, bool& taken);

}  // namespace base
