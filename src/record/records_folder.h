// The records folder between sessions: the records that killed sessions left
// are kept, old records pruned, and the best run saved. A .partial that
// another running copy of the game holds (record_file.h) is its record, and
// is left alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sr {

// What a killed session's .partial becomes.
struct PartialRecord {
  bool keep = false;            // its whole lines hold passes: it becomes a record
  std::uint64_t keptBytes = 0;  // its first bytes, copied as they are: its whole lines
  std::string closingLines;     // written after them
  std::string problem;          // why it cannot be read; it is then left alone
};

// What a killed session's .partial, open as fd, becomes: its whole lines,
// copied, and the lines that close them (record_check.h). One larger than
// kMaxRecordBytes is not played: "# result none" closes it.
PartialRecord ClosePartialRecord(int fd, std::uint64_t size);

// Tidies the folder before a session: every .partial that no running game
// holds was left by a killed session, and becomes a record (its whole lines,
// then its closing lines) when it holds passes, or is removed; then only the
// newest `keep` records stay, besides every one that reached GAME CLEAR.
// Anything that is not a regular file is left alone. Returns the problems
// met, one per line.
std::string TidyRecordsFolder(const std::string& folder, std::size_t keep);

// Makes the folder if needed and replaces the best run `name` (best.keys, or
// another stage's best-HASH.keys) in it with the first
// size bytes of the file open as fd, whole or not at all; only a regular
// file (or nothing) is replaced, never a link, a pipe, a device or a folder.
// Returns "" or why not.
std::string SaveBestRecord(const std::string& folder, int fd, std::uint64_t size,
                           const std::string& name);

}  // namespace sr
