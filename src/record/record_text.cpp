#include "record/record_text.h"

#include "record/record_format.h"
#include "record/script_reader.h"

namespace sr {
namespace {

std::string Where(std::uint64_t lineNumber) { return "line " + std::to_string(lineNumber) + ": "; }

// Takes in a line that holds no passes; "" or why the record is malformed.
std::string TakeFormatLine(const ReadLine& read, RecordText& record) {
  const FormatLine line = ParseFormatLine(read.bytes);
  switch (line.kind) {
    case FormatLine::Kind::Other:
      break;
    case FormatLine::Kind::Malformed:
      return Where(read.number) + std::string(line.problem);
    case FormatLine::Kind::Check:
      if (!record.checks.empty() && line.number <= record.checks.back().pass) {
        return Where(read.number) + std::string(kCheckLineRule);
      }
      record.checks.push_back({line.number, std::string(read.bytes) + "\n"});
      break;
    case FormatLine::Kind::Passes:
      record.passes = line.number;
      break;
    case FormatLine::Kind::Result:
      record.result = std::string(line.words);
      break;
  }
  return "";
}

}  // namespace

RecordText ReadRecord(std::string_view text) {
  RecordText record;
  StringSource source(text);
  KeyScriptReader reader(source);
  ReadLine line;
  if (!reader.NextLine(line) || line.bytes != kRecordHeader || reader.skippedByteOrderMark()) {
    record.problem = "not a scroll-runner record (no \"" + std::string(kRecordHeader) + "\" line)";
    return record;
  }
  std::string malformed;
  while (reader.NextLine(line)) {
    if (line.passes) {
      record.script.lines.push_back(*line.passes);
    } else if (malformed.empty()) {
      malformed = TakeFormatLine(line, record);
    }
  }
  if (const std::optional<ScriptError>& error = reader.error()) {
    RecordText bad;
    bad.script.error = error;
    bad.problem = Where(error->lineNumber) + error->message;
    return bad;
  }
  record.problem = std::move(malformed);
  return record;
}

bool SaysClear(const RecordText& record) {
  SessionEnd end = SessionEnd::None;
  std::uint64_t pass = 0;
  return record.result && ParseResultWords(*record.result, end, pass) && end == SessionEnd::Clear;
}

}  // namespace sr
