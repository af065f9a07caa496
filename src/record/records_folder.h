// The records folder between sessions: the records that killed sessions left
// are kept, old records pruned, and the best run saved. A .partial that
// another running copy of the game holds (record_file.h) is its record, and
// is left alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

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

// How far one tidying goes. It stops between two files once goOn says no,
// and takes at most maxPartials killed sessions' records: what is left is
// tidied at the next start, which finds it as this one left it.
struct TidyBounds {
  std::function<bool()> goOn;  // empty: to the end
  std::size_t maxPartials = std::numeric_limits<std::size_t>::max();
};

// Tidies the folder before a session: every .partial that no running game
// holds was left by a killed session, and becomes a record (its whole lines,
// then its closing lines) when it holds passes, or is removed; then only the
// newest `keep` records stay, besides every one that reached GAME CLEAR.
// Anything that is not a regular file is left alone. Returns the problems
// met, one per line, and a line when the bounds stopped it short.
std::string TidyRecordsFolder(const std::string& folder, std::size_t keep,
                              const TidyBounds& bounds = {});

// Makes the folder if needed and replaces the best run `name` (best.keys, or
// another stage's best-HASH.keys) in it with the first
// size bytes of the file open as fd, then tail, whole or not at all; only a
// regular file (or nothing) is replaced, never a link, a pipe, a device or a
// folder. Returns "" or why not.
std::string SaveBestRecord(const std::string& folder, int fd, std::uint64_t size,
                           const std::string& name, std::string_view tail = {});

}  // namespace sr
