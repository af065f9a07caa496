// Files that come into being only where nothing was: the records the game
// writes never take the place of a file, a link or a device that is already
// there, unless the player named it (see record_file.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// Creates path for writing only if nothing is there, not even a link to
// nothing. -1 with why when it cannot; taken when something was there.
int CreateNewFile(const std::string& path, bool& taken, std::string& why);

// Every byte, or false.
bool WriteAll(int fd, std::string_view bytes, std::string& why);

// Renames from to `to` only when nothing is at `to`; taken when something
// was.
bool RenameOntoNothing(const std::string& from, const std::string& to, bool& taken,
                       std::string& why);

// Whether path still names the file open as fd, so that a file another
// process removed or renamed meanwhile is let be. True where the system
// cannot tell.
bool NamesOpenFile(int fd, const std::string& path);

// The first `length` bytes of the file open as source, then tail, written to
// a new file beside target, forced to disk and renamed to target: over what
// is there when replace is set, else only onto nothing (taken when something
// was). A failure leaves target as it was and no new file behind. Returns ""
// or why.
std::string CopyToFile(int source, std::uint64_t length, std::string_view tail,
                       const std::string& target, bool replace, bool& taken);

}  // namespace base
