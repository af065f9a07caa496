/*
 * Reads records front to back at three depths. RecordReader sorts each line into its kind and
 * settles whether the text is a record; SummarizeRecord drains one to collect totals, the result
 * and any stretch of passes without checks. CheckCursor then goes over a record that has passed
 * this, stopping at check lines only. The remaining questions look just at how lines start, or at
 * the lines before the first key line, and do not ask whether the record is well formed.
 */
#include "record/record_reader.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "record/record_format.h"

namespace sr {
namespace {

constexpr std::string_view kAssistSpeedRule =
    "an assist speed line is \"# assist speed PERCENT\", PERCENT from 1 to 100";

std::string Where(std::uint64_t lineNumber) { return "line " + std::to_string(lineNumber) + ": "; }

std::string NotARecord() {
  return "not a scroll-runner record (no \"" + std::string(kRecordHeader) + "\" line)";
}

// Hands the start of each line to `found` until it says yes: the line's
// first kKept bytes, its index from 0, and whether a line feed ends it.
constexpr std::size_t kKept = 16;
bool AnyLine(ByteSource& source,
             const std::function<bool(std::string_view, std::uint64_t, bool)>& found) {
  std::vector<char> block(std::size_t{1} << 16);
  std::string start;
  std::uint64_t index = 0;
  for (;;) {
    std::size_t got = 0;
    // A failed read answers false, just like a text in which nothing was found.
    if (!source.Read(block.data(), block.size(), got)) return false;
    // A last line without a line feed is still offered, marked as not whole; a text that ends in a
    // line feed has no empty line after it.
    if (got == 0) return !start.empty() && found(start, index, false);
    for (std::size_t at = 0; at < got;) {
      const auto* end = static_cast<const char*>(std::memchr(block.data() + at, '\n', got - at));
      const std::size_t stop = end != nullptr ? static_cast<std::size_t>(end - block.data()) : got;
      // Tops start up to kKept bytes and ignores the rest of the line. With 10 bytes kept from the
      // block before, at most 6 more are taken.
      start.append(block.data() + at, std::min(stop - at, kKept - std::min(kKept, start.size())));
      // The line goes on in the next block, so start and index are left as they are.
      if (end == nullptr) break;
      if (found(start, index++, true)) return true;
      start.clear();
      at = stop + 1;
    }
  }
}

}  // namespace

bool RecordReader::Next(RecordLine& out) {
  if (done_) return false;
  ReadLine line;
  while (reader_.NextLine(line)) {
    if (!headerRead_) {
      headerRead_ = true;
      // The reader skips a byte order mark, so the text alone could still match the header; the
      // mark is refused separately.
      if (line.text != kRecordHeader || reader_.skippedByteOrderMark()) return Stop(NotARecord());
      continue;
    }
    out.lineNumber = line.number;
    if (line.passes) {
      out.kind = RecordLine::Kind::Keys;
      out.keys = *line.passes;
      return true;
    }
    const FormatLine format = ParseFormatLine(line.text);
    std::string_view malformed = format.problem;
    switch (format.kind) {
      case FormatLine::Kind::Other:
        // An empty optional does not equal 0, so other comments fall through both branches.
        if (const std::optional<int> speed = ParseAssistSpeed(line.text); speed == 0) {
          malformed = kAssistSpeedRule;  // no speed the game plays at
        } else if (speed) {
          slowestSpeed_ = std::min(slowestSpeed_, *speed);
        }
        break;
      case FormatLine::Kind::Malformed:
        break;
      case FormatLine::Kind::Check:
        // Checks must rise strictly: a second "# check 600" is noted as malformed and passed over,
        // and lastCheck_ stays at 600.
        if (format.number <= lastCheck_) {
          malformed = kCheckLineRule;
          break;
        }
        lastCheck_ = format.number;
        out.kind = RecordLine::Kind::Check;
        out.value = format.number;
        out.hash = format.hash;
        return true;
      case FormatLine::Kind::Passes:
        out.kind = RecordLine::Kind::Passes;
        out.value = format.number;
        return true;
      case FormatLine::Kind::Result:
        out.kind = RecordLine::Kind::Result;
        out.words = format.words;
        return true;
    }
    // Only the first malformed line is remembered, and reading goes on, because a bad key line
    // further down takes precedence over it.
    if (!malformed.empty() && malformed_.empty()) {
      malformed_ = Where(line.number) + std::string(malformed);
    }
  }
  // The order decides which reason is given. A failed source leaves the problem empty, so callers
  // must ask readFailed() as well; an empty text ends up at the missing header.
  if (reader_.readFailed()) return Stop("");
  if (!headerRead_) return Stop(NotARecord());
  if (const std::optional<ScriptError>& error = reader_.error()) {
    return Stop(Where(error->lineNumber) + error->message);
  }
  return Stop(malformed_);
}

// Setting done_ makes every later Next return false without reading, so the problem stays as it
// was first given.
bool RecordReader::Stop(std::string problem) {
  done_ = true;
  problem_ = std::move(problem);
  return false;
}

RecordSummary SummarizeRecord(ByteSource& source) {
  RecordReader reader(source);
  RecordSummary summary;
  std::uint64_t claimed = 0;
  std::uint64_t lastCheck = 0;
  for (RecordLine line; reader.Next(line);) {
    switch (line.kind) {
      case RecordLine::Kind::Keys:
        ++summary.keyLines;
        claimed += line.keys.count;  // a line holds at most a billion: no overflow
        // With no check line yet, 660 passes are allowed and the 661st is not; after "# check 600"
        // the limit is 1260. Only the first key line past the limit is reported, though the
        // counting goes on. The check's hash is not compared here, as nothing is played.
        if (!summary.unvouched && claimed > lastCheck + kUnvouchedPasses) {
          summary.unvouched = Where(line.lineNumber) + "passes past pass " +
                              std::to_string(lastCheck + kUnvouchedPasses) +
                              " with no check line (a session writes one every " +
                              std::to_string(kCheckEvery) + " passes)";
        }
        break;
      case RecordLine::Kind::Check:
        ++summary.checks;
        lastCheck = line.value;
        break;
      case RecordLine::Kind::Passes:
        summary.passes = line.value;
        break;
      case RecordLine::Kind::Result:
        summary.result = std::string(line.words);
        break;
    }
  }
  // Taken after the loop, since the problem is settled only once Next has returned false.
  summary.problem = reader.problem();
  summary.readFailed = reader.readFailed();
  summary.slowestSpeed = reader.slowestSpeed();
  return summary;
}

bool SaysClear(const RecordSummary& record) {
  SessionEnd end = SessionEnd::None;
  std::uint64_t pass = 0;
  return record.result && ParseResultWords(*record.result, end, pass) && end == SessionEnd::Clear;
}

void CheckCursor::Advance() {
  // Check passes count from 1, so 0 is free to mean that no check is left; it stays if the loop
  // finds none.
  pass_ = 0;
  // Only check lines are parsed: the summary has read the record already.
  for (std::string_view text; reader_.NextText(text);) {
    if (!text.starts_with(kCheckLineStart)) continue;
    const FormatLine line = ParseFormatLine(text);
    if (line.kind == FormatLine::Kind::Check) {
      pass_ = line.number;
      hash_ = line.hash;
      return;
    }
  }
}

bool HasWholeKeyLine(ByteSource& source) {
  // Asking for the line feed leaves out a last line cut off in mid-write, where "12" might be the
  // start of "120 right".
  return AnyLine(source, [](std::string_view start, std::uint64_t, bool whole) {
    return whole && !start.empty() && start[0] >= '0' && start[0] <= '9';
  });
}

bool HasWholeKeyLine(std::string_view text) {
  StringSource source(text);
  return HasWholeKeyLine(source);
}

bool SaysReachedClear(ByteSource& source) {
  return AnyLine(source, [](std::string_view start, std::uint64_t index, bool) {
    // Index 0 is the header's place. Only the start is compared, so the pass number after it is
    // not tested.
    return index > 0 && start.starts_with(kClearResultStart);
  });
}

bool SaysReachedClear(std::string_view text) {
  StringSource source(text);
  return SaysReachedClear(source);
}

std::optional<PracticeFrom> PracticeLineOf(ByteSource& source) {
  KeyScriptReader reader(source);
  std::string_view line;
  while (reader.NextText(line)) {
    // Stopping here spares reading the whole record, and a practice line after the first key line
    // is not found. A malformed one before it is passed over.
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') break;  // a key line
    if (std::optional<PracticeFrom> from = ParsePracticeLine(line)) return from;
  }
  return std::nullopt;
}

std::optional<RecordStage> StageLineOf(ByteSource& source) {
  KeyScriptReader reader(source);
  std::string_view line;
  while (reader.NextText(line)) {
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') break;  // a key line
    // RecordStage holds its own strings, so the result outlives the reader and the line it came
    // from.
    if (std::optional<RecordStage> stage = ParseStageLine(line)) return stage;
  }
  return std::nullopt;
}

bool SaysPractice(ByteSource& source) {
  // AnyLine hands over no more than kKept bytes, so a longer prefix could never match; this one is
  // exactly 16.
  static_assert(kPracticeLineStart.size() <= kKept);
  // Broader than PracticeLineOf: a line anywhere in the record counts, even when its pass or hash
  // is malformed.
  return AnyLine(source, [](std::string_view start, std::uint64_t, bool) {
    return start.starts_with(kPracticeLineStart);
  });
}

}  // namespace sr
