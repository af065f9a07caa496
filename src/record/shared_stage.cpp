/*
 * Joins a stage and a record of it into one text, and reads such a text back only when the record
 * wins on that stage. A path is looked at, opened and loaded under a size bound, then its bytes go
 * through the same parser as bytes from memory. The parser checks size, encoding, line lengths,
 * first word and mark before it parses the stage, and judges the record last because that needs
 * the parsed stage. A refusal carries an error and neither stage nor record.
 */
#include "record/shared_stage.h"

#include "base/readable_file.h"
#include "base/utf8.h"
#include "record/author_proof.h"
#include "stage/stage_file.h"

namespace sr {
namespace {

// Only this word is compared here; the rest of the first line is left to ParseStageText.
constexpr std::string_view kStageFirstWord = "scroll-runner-stage";

SharedStage Refused(std::string_view fileName, const std::string& why) {
  SharedStage shared;
  shared.error = std::string(fileName) + ": " + why;
  return shared;
}

// Why the bytes are no text a stage is written in, or "".
std::string NotText(std::string_view bytes) {
  const bool utf16Mark = bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff");
  // Without a byte-order mark, an "s" in UTF-16 is 73 00 or 00 73, so the first zero is at 1 or 0.
  // A first zero further on counts as binary.
  const std::size_t nul = bytes.find('\0');
  // UTF-16 holds a zero byte beside nearly every letter of a stage file.
  if (utf16Mark || (nul != std::string_view::npos && nul < 2)) {
    return "UTF-16 text; a shared stage is UTF-8";
  }
  // Asked before the UTF-8 check, because a zero byte is valid UTF-8.
  if (nul != std::string_view::npos) return "a binary file, not a shared stage";
  if (!base::IsValidUtf8(bytes)) return "not UTF-8 text, not a shared stage";
  return "";
}

// The first line longer than the bound, from 1; 0 when there is none.
std::size_t LongLine(std::string_view bytes) {
  std::size_t line = 1;
  for (std::size_t start = 0; start < bytes.size(); ++line) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    // The LF is not counted but a CR is: 4095 bytes and CR LF pass, 4096 bytes and CR LF do not.
    if (end - start > kMaxSharedLineBytes) return line;
    // After a last line without LF this is size + 1, which also ends the loop.
    start = end + 1;
  }
  return 0;
}

// Where the mark line starts, or npos.
std::size_t MarkAt(std::string_view bytes) {
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The whole line must match, and the first match wins: a later mark line is part of the
    // record.
    if (line == kRecordMarkLine) return start;
    start = end + 1;
  }
  return std::string_view::npos;
}

}  // namespace

std::string SharedStageText(const Stage& stage, std::string_view record) {
  std::string text = StageText(stage);
  // The mark is found only when it has a line to itself.
  if (!text.ends_with('\n')) text += '\n';
  text += kRecordMarkLine;
  text += '\n';
  text += record;
  return text;
}

SharedStage ParseSharedStage(std::string_view bytes, std::string_view fileName) {
  // Needed for files too: one that grew after it was opened arrives here a byte over the bound.
  if (bytes.size() > kMaxSharedStageBytes) {
    return Refused(fileName, "too big: " + std::to_string(bytes.size()) +
                                 " bytes; a shared stage holds at most " +
                                 std::to_string(kMaxSharedStageBytes));
  }
  if (const std::string why = NotText(bytes); !why.empty()) return Refused(fileName, why);
  if (const std::size_t line = LongLine(bytes); line != 0) {
    return Refused(fileName, "line " + std::to_string(line) + " is longer than " +
                                 std::to_string(kMaxSharedLineBytes) + " bytes");
  }
  // The byte-order mark is dropped for this comparison only; bytes keeps it, so the offset from
  // MarkAt fits bytes.
  std::string_view start = bytes;
  if (start.starts_with("\xef\xbb\xbf")) start.remove_prefix(3);
  if (!start.starts_with(kStageFirstWord)) return Refused(fileName, "not a stage file");
  const std::size_t mark = MarkAt(bytes);
  if (mark == std::string_view::npos) {
    return Refused(fileName, "no winning record: a stage file alone, not a shared stage");
  }
  // The LF that ends the mark line. When the file stops at the mark there is none, and the record
  // is empty.
  const std::size_t recordStart = bytes.find('\n', mark);
  StageRead read = ParseStageText(bytes.substr(0, mark), fileName);
  if (!read.stage) {
    SharedStage shared;
    shared.error = read.error;
    return shared;
  }
  SharedStage shared;
  shared.record =
      recordStart == std::string_view::npos ? "" : std::string(bytes.substr(recordStart + 1));
  if (const std::string why = WinProblem(shared.record, *read.stage); !why.empty()) {
    return Refused(fileName, why);
  }
  // Moved out only now, since WinProblem needed the stage in place.
  shared.stage = std::move(read.stage);
  return shared;
}

SharedStage ReadSharedStageFile(const std::string& path) {
  // Looked at before opening, since opening a pipe can block until something writes to it.
  const base::PathEntry entry = base::LookAtPath(path);
  if (!entry.exists) return Refused(path, "no such file");
  if (!entry.regular) return Refused(path, entry.kind + ", not a shared stage");
  const base::ReadableFile file = base::OpenReadableFile(path);
  if (!file) return Refused(path, file.why());
  if (file.size() > kMaxSharedStageBytes) {
    return Refused(path, "too big: " + std::to_string(file.size()) +
                             " bytes; a shared stage holds at most " +
                             std::to_string(kMaxSharedStageBytes));
  }
  // One byte more than the bound tells a file that grew since it was opened.
  std::string bytes(kMaxSharedStageBytes + 1, '\0');
  std::size_t have = 0;
  // A read may give less than asked, so each one goes on from have until the end or a full buffer
  // of 5242881 bytes, which the parser refuses.
  while (have < bytes.size()) {
    std::size_t got = 0;
    std::string why;
    if (!base::ReadAt(file.fd(), have, bytes.data() + have, bytes.size() - have, got, why)) {
      return Refused(path, why);
    }
    if (got == 0) break;
    have += got;
  }
  // Left at its full length, the buffer would make every file too big.
  bytes.resize(have);
  return ParseSharedStage(bytes, path);
}

}  // namespace sr
