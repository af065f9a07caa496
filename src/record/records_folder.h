// The records folder tidied by the kit, with this module answering what the
// kit asks about a record's text (kit/player/record_file.h).
#pragma once

#include <cstddef>
#include <string>

#include "kit/player/record_file.h"

namespace sr {

// The answers: the size limit, whether a killed session left a key line,
// the lines that close its record, whether a record reached GAME CLEAR.
kit::RecordQuestions RecordAnswers();

// Keeps every killed session's whole lines as a record, then the newest
// `keep` records and every one that reached GAME CLEAR. Returns the problems
// met, one per line.
std::string TidyRecordsFolder(const std::string& folder, std::size_t keep);

}  // namespace sr
