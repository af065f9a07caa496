// UTF-8 checks and decoding for text that comes from files the player edits
// and for the text the game draws.
#pragma once

#include <cstddef>
#include <string_view>

namespace base {

// Length of the well-formed UTF-8 sequence starting at text[at], or 0.
// Overlong forms, surrogates and code points past U+10FFFF are refused.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 0;  // bytes; 0 when the sequence is not well formed
};

// The character whose sequence starts at text[at], by the same rules as
// Utf8SequenceLength: {0, 0} where that refuses it.
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

}  // namespace base
