/*
 * Collects what RecordReader hands out into one RecordText, so a text is judged here by the same
 * rules as a file.
 */
#include "record/record_text.h"

#include "record/record_format.h"
#include "record/script_reader.h"

namespace sr {

RecordText ReadRecord(std::string_view text) {
  RecordText record;
  StringSource source(text);
  RecordReader reader(source);
  for (RecordLine line; reader.Next(line);) {
    switch (line.kind) {
      case RecordLine::Kind::Keys:
        record.script.lines.push_back(line.keys);
        break;
      case RecordLine::Kind::Check:
        // Rebuilt from the parsed values: "# check 0600 ..." is kept as "# check 600 ...".
        record.checks.push_back({line.value, CheckLineText(line.value, line.hash)});
        break;
      case RecordLine::Kind::Passes:
        record.passes = line.value;
        break;
      case RecordLine::Kind::Result:
        record.result = std::string(line.words);
        break;
    }
  }
  // Lines read before a problem stay in the record.
  record.problem = reader.problem();
  return record;
}

bool SaysClear(const RecordText& record) {
  RecordSummary summary;
  summary.result = record.result;
  return SaysClear(summary);
}

}  // namespace sr
