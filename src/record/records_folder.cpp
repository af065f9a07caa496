#include "record/records_folder.h"

#include "record/record_check.h"
#include "record/record_format.h"

namespace sr {

kit::RecordQuestions RecordAnswers() {
  kit::RecordQuestions answers;
  answers.maxBytes = kMaxRecordBytes;
  answers.holdsPasses = HasWholeKeyLine;
  answers.closingLines = [](const std::string& wholeLines) { return ClosingLines(wholeLines); };
  answers.reachedClear = SaysReachedClear;
  return answers;
}

std::string TidyRecordsFolder(const std::string& folder, std::size_t keep) {
  return kit::TidyRecordsFolder(folder, keep, RecordAnswers());
}

}  // namespace sr
