// Files the player edits are read as UTF-8, a byte-order mark allowed. Some
// editors save "Unicode" as UTF-16, and a file may be no text at all (a
// picture renamed, a file a crash filled with zero bytes): such a file is
// named in one line rather than warned about line by line, and the game
// never rewrites it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// More lines than this that are not text make the file not text.
inline constexpr std::size_t kFewBadLines = 3;

// "" when start (a whole file, or its beginning) reads as UTF-8 text.
// Otherwise what it is, in one phrase: "UTF-16 text (little-endian), not
// UTF-8", "not text: it holds zero bytes", "not UTF-8 text: line 2 and 3
// more are not". Zero bytes mostly at every other place are UTF-16 without
// its byte-order mark.
std::string WhyNotUtf8Text(std::string_view start);

}  // namespace base
