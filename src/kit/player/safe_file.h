// Files the player owns are replaced whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// Replaces the file at path with contents, whole or not at all (see
// file_replacement.h): a replaced file keeps its permissions, and when path
// is a symbolic link to a file, that file is replaced and the link kept.
// Returns "" on success, otherwise why not; on failure path is untouched and
// the temporary file removed.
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
