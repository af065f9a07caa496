/*
 * Cuts the bytes of a source into lines and parses them one at a time. Next asks NextLine, which
 * parses what NextText cuts from the buffer, and Refill tops that buffer up from the source. The
 * text of a line views the buffer or pieces_, so it holds only until the next line is read. After
 * an error or a failed read no further line comes.
 */
#include "record/script_reader.h"

#include <algorithm>
#include <cstring>

namespace sr {
namespace {

constexpr std::size_t kReadBytes = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// As much of an overlong line as its error keeps.
constexpr std::size_t kQuotedBytes = 256;

}  // namespace

// With chunk_ at 4 and room enough, a 10-byte text comes out as 4, 4 and 2 bytes, then 0, which
// Refill takes as the end.
bool StringSource::Read(char* buffer, std::size_t size, std::size_t& got) {
  got = std::min({size, chunk_, text_.size()});
  std::memcpy(buffer, text_.data(), got);
  text_.remove_prefix(got);
  return true;
}

KeyScriptReader::KeyScriptReader(ByteSource& source) : source_(source), buffer_(kReadBytes) {}

std::optional<ScriptLine> KeyScriptReader::Next() {
  ReadLine line;
  while (NextLine(line)) {
    if (line.passes) return line.passes;
  }
  return std::nullopt;
}

bool KeyScriptReader::NextLine(ReadLine& line) {
  if (!NextText(line.text)) return false;
  LineParse parsed = ParseScriptLine(line.text, lineNumber_);
  if (parsed.error) {
    error_ = std::move(parsed.error);
    return false;
  }
  line.number = lineNumber_;
  line.passes = parsed.line;
  return true;
}

// Needs free room once the unread bytes are at the front: a read into no room would get 0 bytes
// and pass for the end. NextText calls it only with the buffer used up or fewer than 3 bytes in
// it.
bool KeyScriptReader::Refill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  std::size_t got = 0;
  if (!source_.Read(buffer_.data() + end_, buffer_.size() - end_, got)) {
    readFailed_ = true;
    return false;
  }
  atEnd_ = got == 0;
  end_ += got;
  return true;
}

void KeyScriptReader::SkipByteOrderMark() {
  atStart_ = false;
  const std::string_view start(buffer_.data() + begin_, end_ - begin_);
  skippedByteOrderMark_ = start.starts_with(kByteOrderMark);
  if (skippedByteOrderMark_) begin_ += kByteOrderMark.size();
}

bool KeyScriptReader::FailTooLong(std::string_view start) {
  error_ = ScriptError{lineNumber_, std::string(start.substr(0, kQuotedBytes)),
                       "line longer than " + std::to_string(kMaxLineBytes) + " bytes"};
  return false;
}

bool KeyScriptReader::NextText(std::string_view& line) {
  if (error_ || readFailed_) return false;
  pieces_.clear();
  for (;;) {
    // The mark may arrive a byte at a time from a pipe.
    while ((begin_ == end_ || (atStart_ && end_ - begin_ < kByteOrderMark.size())) && !atEnd_) {
      if (!Refill()) return false;
    }
    if (atStart_) SkipByteOrderMark();
    const char* data = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const auto* lineEnd = static_cast<const char*>(std::memchr(data, '\n', available));
    const std::size_t take =
        lineEnd != nullptr ? static_cast<std::size_t>(lineEnd - data) : available;
    // One byte more than the limit may be the CR of a CR LF.
    if (pieces_.size() + take > kMaxLineBytes + 1 ||
        (lineEnd == nullptr && atEnd_ && pieces_.size() + take > kMaxLineBytes)) {
      ++lineNumber_;
      pieces_.append(data, std::min(take, kQuotedBytes));
      return FailTooLong(pieces_);
    }
    // The line goes on past the buffer: its start is copied out, because the next Refill writes
    // over it.
    if (lineEnd == nullptr && !atEnd_) {
      pieces_.append(data, take);
      begin_ = end_;
      continue;
    }
    if (lineEnd == nullptr && pieces_.empty()) return false;  // the end, after a line end
    ++lineNumber_;
    if (pieces_.empty()) {
      line = std::string_view(data, take);
    } else {
      pieces_.append(data, take);
      line = pieces_;
    }
    begin_ += take;
    if (lineEnd == nullptr) return true;  // the last line, without a line end
    ++begin_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line one byte over the limit got past the check above; it fits only if that byte was the
    // CR just dropped.
    return line.size() <= kMaxLineBytes || FailTooLong(line);
  }
}

ParsedScript ParseKeyScript(std::string_view text) {
  StringSource source(text);
  KeyScriptReader reader(source);
  ParsedScript result;
  while (std::optional<ScriptLine> line = reader.Next()) result.lines.push_back(*line);
  // One bad line voids the whole script, the good lines before it too. A failed read needs no
  // check here, as StringSource reports none.
  if (reader.error()) {
    result.lines.clear();
    result.error = reader.error();
  }
  return result;
}

}  // namespace sr
