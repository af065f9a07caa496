// Files the player owns are replaced whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// Replaces the file at path with contents, whole or not at all (see
// file_replacement.h): a replaced file keeps its permissions. When path is
// a symbolic link, or a chain of them, the file at its end is replaced, with
// the temporary file beside it, and every link is kept; a link to nothing
// gives way to the file. Returns "" on success, otherwise why not; on
// failure path is untouched and the temporary file removed.
std::string WriteFileAtomically(const std::string& path, std::string_view contents);

struct ReadResult {
  std::optional<std::string> text;  // nullopt when the file could not be read
  bool missing = false;             // it does not exist
  bool cut = false;                 // longer than the limit: text holds the start
  std::string error;
};

// Reads at most maxBytes of a file.
ReadResult ReadFileStart(const std::string& path, std::size_t maxBytes);

}  // namespace kit
