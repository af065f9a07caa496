// Text from files, file names and the command line, made safe to quote in
// one line of a log or terminal: what a terminal would act on or show as
// nothing is written as an escape instead. The game, its record watcher and
// the replay tool quote text the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// Control characters and bytes that are not UTF-8 become \xNN; characters
// that print as nothing or as a blank (a byte-order mark, a no-break space,
// zero-width and direction marks) become \uNNNN (\UNNNNNNNN past U+FFFF).
// Hex digits are lower case. Everything else, quotes and backslashes
// included, is kept.
std::string Printable(std::string_view text);

// Printable(text), cut to at most maxChars characters (an escape counts as
// its length) with "..." where it was cut, so that a quote never floods a
// terminal. A character is never cut in two. maxChars is at least 3.
inline constexpr std::size_t kExcerptChars = 80;
std::string Excerpt(std::string_view text, std::size_t maxChars = kExcerptChars);

}  // namespace base
