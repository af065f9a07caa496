// The settings file's lines, as written: comments, sections and
// `name = value` entries, each with its line number. Reading and rewriting
// share this one reading of the text, so a save changes only the lines it
// means to and keeps the player's comments and unknown lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace settings::ini {

// Lines longer than this are refused whole rather than cut: the part after a
// cut would otherwise read as a line of its own.
inline constexpr std::size_t kMaxLineBytes = 1024;

struct Line {
  enum class Kind { Blank, Comment, Section, Entry, Bad };
  Kind kind = Kind::Blank;
  int number = 0;       // counting from 1
  std::string text;     // the whole line without its line break
  std::string section;  // Section: its name; Entry: the section it sits in
  std::string name;     // Entry only, lower case
  std::string value;    // Entry only, without blanks around it or a trailing comment
  std::string problem;  // Bad only: why, for the warning
};

// Splits UTF-8 text into lines (LF or CRLF). A byte-order mark at the start
// is skipped. A line that is not valid UTF-8, holds a control character,
// is too long, or is neither a comment, a section nor an entry is Bad.
std::vector<Line> ReadLines(std::string_view text);

// The text with `name = value` set in `section`: the first entry of that
// name in the section is replaced in place; otherwise the entry is added at
// the end of the section, or a new section is appended. Every other line is
// kept byte for byte; line breaks follow the text's own (CRLF if it uses
// them).
std::string WithValue(std::string_view text, std::string_view section, std::string_view name,
                      std::string_view value);

}  // namespace settings::ini
