/*
 * Works out what becomes of a record that a killed session left behind, and wraps that decision in
 * callbacks the kit calls while it tidies a folder. The length of the whole lines is found first,
 * and the steps after it see only that many bytes, so a half-written last line has no say in the
 * closing lines.
 */
#include "record/records_folder.h"

#include <algorithm>

#include "record/record_bytes.h"
#include "record/record_check.h"
#include "record/record_format.h"
#include "record/record_reader.h"

namespace sr {

kit::PartialRecord ClosePartialRecord(int fd, std::uint64_t size) {
  kit::PartialRecord partial;
  std::string why;
  if (!WholeLinesLength(fd, size, partial.keptBytes, why)) {
    partial.problem = "cannot read it: " + why;
    return partial;
  }
  const FileBytes whole(fd, partial.keptBytes);
  // With no whole key line, keep is false and closingLines stays empty.
  partial.keep = HasWholeKeyLine(*whole.FromStart());
  if (partial.keep) {
    partial.closingLines = partial.keptBytes > kMaxRecordBytes
                               ? ResultLine(ResultWords(SessionEnd::None, 0))
                               : ClosingLines(whole);
  }
  // A read that failed tells nothing: the file stays as it is.
  if (!whole.ReadError().empty()) partial.problem = "cannot read it: " + whole.ReadError();
  return partial;
}

kit::RecordQuestions RecordAnswers() {
  kit::RecordQuestions answers;
  answers.closePartial = ClosePartialRecord;
  answers.reachedClear = [](int fd, std::uint64_t size) {
    // A record is read up to the limit, as anywhere else.
    return SaysReachedClear(
        *FileBytes(fd, std::min<std::uint64_t>(size, kMaxRecordBytes)).FromStart());
  };
  return answers;
}

std::string TidyRecordsFolder(const std::string& folder, std::size_t keep) {
  return kit::TidyRecordsFolder(folder, keep, RecordAnswers());
}

}  // namespace sr
