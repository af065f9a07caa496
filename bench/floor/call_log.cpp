/*
 * Splits a call log's text into passes, one for each call of Next. Only reading the following pass
 * line shows that a pass is over, so Next keeps that line's number in pending_ and the call after
 * it starts from there. ParseCall reads the lines between and turns down any whose fields do not
 * parse.
 */
#include "bench/floor/call_log.h"

#include <cstdlib>
#include <sstream>

namespace floor_program {
namespace {

std::optional<std::uint32_t> ParseColor(const std::string& hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  char* end = nullptr;
  const unsigned long value = std::strtoul(hex.c_str(), &end, 16);
  // The number must reach the string's end: 12G456 stops at G and is refused, not read as 0x12.
  if (end != hex.c_str() + hex.size()) return std::nullopt;
  const auto color = static_cast<std::uint32_t>(value);
  // Six digits leave the alpha byte zero, so 102030 becomes 0xFF102030; 80102030 keeps its own
  // 0x80.
  return hex.size() == 6 ? (0xFF000000u | color) : color;
}

// The rest of the line after `stream`'s position and one space.
std::string Rest(std::istringstream& stream) {
  std::string rest;
  // The reads before this leave the separating space in the stream. Just one is dropped, so
  // further leading spaces stay part of the text.
  if (stream.peek() == ' ') stream.get();
  std::getline(stream, rest);
  return rest;
}

std::optional<long long> ParsePassLine(const std::string& line) {
  std::istringstream stream(line);
  std::string word;
  long long number = 0;
  if (!(stream >> word >> number) || word != "pass") return std::nullopt;
  return number;
}

}  // namespace

std::optional<Call> ParseCall(const std::string& line) {
  std::istringstream stream(line);
  std::string word;
  if (!(stream >> word)) return std::nullopt;
  Call call;
  std::string color;
  if (word == "image") {
    call.kind = Call::Kind::Image;
    if (!(stream >> call.x >> call.y)) return std::nullopt;
    call.name = Rest(stream);
    if (call.name.empty()) return std::nullopt;
    return call;
  }
  if (word == "text") {
    call.kind = Call::Kind::Text;
    if (!(stream >> call.x >> call.y >> color)) return std::nullopt;
    call.name = Rest(stream);
  } else if (word == "box") {
    call.kind = Call::Kind::Box;
    if (!(stream >> call.x >> call.y >> call.x2 >> call.y2 >> color)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  const std::optional<std::uint32_t> argb = ParseColor(color);
  if (!argb) return std::nullopt;
  call.argb = *argb;
  return call;
}

std::optional<Pass> CallLogReader::Next(std::string& error) {
  std::string line;
  if (!pending_) {
    while (std::getline(in_, line)) {
      ++line_;
      if (line.empty()) continue;
      pending_ = ParsePassLine(line);
      if (!pending_) {
        error = "line " + std::to_string(line_) + " is no pass line: " + line;
        return std::nullopt;
      }
      break;
    }
    // The log ended without another pass: `error` stays untouched, which lets the caller tell this
    // from a bad line.
    if (!pending_) return std::nullopt;
  }
  Pass pass;
  pass.number = *pending_;
  // Without this reset, the last pass's number would still be pending at the end of the log and
  // Next would return empty passes forever.
  pending_.reset();
  while (std::getline(in_, line)) {
    ++line_;
    if (line.empty()) continue;
    if (const std::optional<long long> next = ParsePassLine(line)) {
      pending_ = next;
      break;
    }
    std::optional<Call> call = ParseCall(line);
    if (!call) {
      error = "line " + std::to_string(line_) + " is no drawing call: " + line;
      return std::nullopt;
    }
    pass.calls.push_back(std::move(*call));
  }
  return pass;
}

}  // namespace floor_program
