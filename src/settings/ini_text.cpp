/*
 * Reads settings text into classified lines and rewrites one entry while leaving the others alone.
 * ReadLines cuts the text at line breaks and hands each piece to Classify with the section reached
 * so far; only a good section line changes that section. WithValue runs the same reading, then
 * rebuilds the text from the stored lines, so even a line that could not be understood goes back
 * as it was.
 */
#include "settings/ini_text.h"

#include <algorithm>

#include "base/utf8.h"

namespace settings::ini {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Only A to Z change, whatever the locale, so the bytes of other UTF-8 letters pass untouched.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return lower;
}

// A '#' or ';' with a blank on both sides (or at the end) starts a comment;
// key names such as "Keypad #" keep theirs.
std::string_view WithoutTrailingComment(std::string_view value) {
  // Starts at 1 because a mark needs a blank before it. " Z # jump" is cut to " Z ", while "
  // Keypad #" keeps its mark, which is the last character.
  for (std::size_t at = 1; at < value.size(); ++at) {
    const bool mark = value[at] == '#' || value[at] == ';';
    const bool after = at + 1 == value.size() || IsBlank(value[at + 1]);
    if (mark && IsBlank(value[at - 1]) && after && at + 1 < value.size()) {
      return value.substr(0, at);
    }
  }
  return value;
}

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Through unsigned char, since a UTF-8 byte above 0x7F is negative where char is signed and
    // would pass for a control character.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
  });
}

Line Classify(std::string_view text, int number, const std::string& section) {
  Line line;
  line.number = number;
  line.text = std::string(text);
  line.section = section;
  line.kind = Line::Kind::Bad;
  if (text.size() > kMaxLineBytes) {
    line.problem = "line longer than " + std::to_string(kMaxLineBytes) + " bytes";
    return line;
  }
  if (!base::IsValidUtf8(text) || HasControlCharacter(text)) {
    line.problem = "not text (bad UTF-8 or control characters)";
    return line;
  }
  const std::string_view body = Trim(text);
  if (body.empty()) {
    line.kind = Line::Kind::Blank;
  } else if (body.front() == '#' || body.front() == ';') {
    line.kind = Line::Kind::Comment;
  } else if (body.front() == '[') {
    // The closing bracket must end the line: [keys] with a comment after it is Bad, and the
    // entries below it count to the section before.
    if (body.back() != ']' || body.size() < 3) {
      line.problem = "a section needs a name in brackets, as in [keys]";
      return line;
    }
    line.kind = Line::Kind::Section;
    line.section = Lower(Trim(body.substr(1, body.size() - 2)));
  } else {
    // The first = parts name from value, so "jump = =" gives the value "=".
    const std::size_t equals = body.find('=');
    if (equals == std::string_view::npos || Trim(body.substr(0, equals)).empty()) {
      line.problem = "expected name = value";
      return line;
    }
    line.kind = Line::Kind::Entry;
    line.name = Lower(Trim(body.substr(0, equals)));
    line.value = std::string(Trim(WithoutTrailingComment(body.substr(equals + 1))));
  }
  return line;
}

// The entry line with a new `name = value`, keeping its indentation and any
// trailing comment.
std::string ReplacedEntry(const Line& line, const std::string& entry) {
  const std::string_view text = line.text;
  const std::size_t indent = text.find_first_not_of(" \t");
  std::string_view rest = text.substr(text.find('=') + 1);
  // The value was cut from this same text, so its first match is the value itself, and what
  // follows is the comment: "  jump = Z  # hop" with the entry "jump = X" becomes "  jump = X #
  // hop".
  if (!line.value.empty()) {
    rest.remove_prefix(rest.find(line.value) + line.value.size());
  } else {
    rest = Trim(rest);
  }
  std::string tail(Trim(rest));
  return std::string(text.substr(0, indent)) + entry + (tail.empty() ? "" : " " + tail);
}

}  // namespace

std::vector<Line> ReadLines(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<Line> lines;
  std::string section;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    Line line = Classify(raw, ++number, section);
    if (line.kind == Line::Kind::Section) section = line.section;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string WithValue(std::string_view text, std::string_view section, std::string_view name,
                      std::string_view value) {
  // A single CRLF anywhere makes every line break of the result CRLF.
  const std::string_view lineBreak = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  const std::string bom = text.starts_with(kByteOrderMark) ? std::string(kByteOrderMark) : "";
  const std::vector<Line> lines = ReadLines(text);
  const std::string entry = std::string(name) + " = " + std::string(value);

  std::vector<std::string> out;
  bool done = false;
  std::size_t endOfSection = std::string::npos;  // where a new entry would go
  for (const Line& line : lines) {
    // Lines hold section and entry names in lower case, so both arguments must be lower case too;
    // otherwise nothing matches and a second entry is added.
    const bool inSection = line.section == section;
    if (!done && line.kind == Line::Kind::Entry && inSection && line.name == name) {
      out.push_back(ReplacedEntry(line, entry));
      done = true;
      continue;
    }
    out.push_back(line.text);
    if (inSection && (line.kind == Line::Kind::Entry || line.kind == Line::Kind::Section)) {
      // Only entries and the heading move this, so a new entry lands above the blank lines and
      // comments that end the section. After "[sound]", "volume = 80" and a blank line it is 2,
      // just below volume.
      endOfSection = out.size();
    }
  }
  if (!done) {
    if (endOfSection != std::string::npos) {
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(endOfSection), entry);
    } else {
      if (!out.empty() && !out.back().empty()) out.emplace_back();
      out.push_back("[" + std::string(section) + "]");
      out.push_back(entry);
    }
  }
  std::string result = bom;
  for (const std::string& line : out) result += line + std::string(lineBreak);
  return result;
}

}  // namespace settings::ini
