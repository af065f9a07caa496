// File names are UTF-8 strings everywhere in the game and its tools; the file
// system wants its own path type. On Windows a path made from a plain string
// reads it in the ANSI code page, which cannot spell the logo's Japanese file
// name (nor, often, the folder a player unpacked the game into).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace base {

std::filesystem::path PathFromUtf8(std::string_view utf8);

// The inverse: a path as the UTF-8 text messages and callers use.
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace base
