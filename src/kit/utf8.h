// UTF-8 checks for text that comes from files the player edits.
#pragma once

#include <cstddef>
#include <string_view>

namespace kit {

// Length of the well-formed UTF-8 sequence starting at text[at], or 0.
// Overlong forms, surrogates and code points past U+10FFFF are refused.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

}  // namespace kit
