// The controller descriptions a player keeps in gamecontrollerdb.txt beside
// the settings file, read a line at a time in bounded memory: a huge file,
// a line that never ends or a file that is no text costs a line of warning,
// never the start of the game.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct MappingFileLimits {
  std::size_t lineBytes = std::size_t{4} * 1024;  // a longer line is skipped
  // Mapping lines for this system handed over at most; a whole database of
  // pads for every system is well under it.
  std::size_t mappingBytes = std::size_t{1024} * 1024;
  std::size_t fileBytes = std::size_t{16} * 1024 * 1024;  // read at most
};

// Takes one mapping line; returns "" when it was taken, otherwise why not
// (SDL's own words, quoted in an excerpt).
using AddMapping = std::function<std::string(const std::string& line)>;

// Hands every mapping line of the file at path to add: comments (#) and
// blank lines are skipped, and so is a line whose platform: field names
// another system than platform; a line without one counts for this
// system. Returns the lines for the log, each naming the file: a file that
// cannot be read or is not UTF-8 text, the first refused line and how many
// more, the first overlong line and how many more, a limit reached. A
// missing file says nothing.
std::vector<std::string> ReadMappingFile(const std::string& path, std::string_view platform,
                                         const AddMapping& add,
                                         const MappingFileLimits& limits = {});

}  // namespace kit
