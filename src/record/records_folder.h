// The records folder tidied by the kit, with this module answering what the
// kit asks about a record (kit/player/record_folder.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/player/record_folder.h"

namespace sr {

// What a killed session's .partial, open as fd, becomes: its whole lines,
// copied, and the lines that close them (record_check.h). One larger than
// kMaxRecordBytes is not played: "# result none" closes it.
kit::PartialRecord ClosePartialRecord(int fd, std::uint64_t size);

// The answers: what a killed session's .partial becomes, whether a record
// reached GAME CLEAR.
kit::RecordQuestions RecordAnswers();

// Keeps every killed session's whole lines as a record, then the newest
// `keep` records and every one that reached GAME CLEAR. Returns the problems
// met, one per line.
std::string TidyRecordsFolder(const std::string& folder, std::size_t keep);

}  // namespace sr
