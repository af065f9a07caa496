#include "kit/sdl/mapping_file.h"

#include <algorithm>

#include "base/descriptor_io.h"
#include "base/printable_text.h"
#include "base/regular_file.h"
#include "base/system.h"
#include "base/text_encoding.h"

namespace kit {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

// The value of a mapping line's "platform:" field; "" when it has none.
std::string_view PlatformOf(std::string_view line) {
  constexpr std::string_view kField = "platform:";
  const std::size_t at = line.find(kField);
  if (at == std::string_view::npos) return {};
  const std::string_view value = line.substr(at + kField.size());
  return value.substr(0, value.find(','));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::string KiB(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1024} * 1024;
  return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                           : std::to_string(bytes / 1024) + " KiB";
}

// One kind of problem: the first line that has it, and how many more do.
struct Tally {
  int first = 0;
  int count = 0;
  std::string why;  // the first one's

  void Add(int number, std::string reason = {}) {
    if (count++ == 0) {
      first = number;
      why = std::move(reason);
    }
  }
  std::string More() const {
    return count > 1 ? " (and " + std::to_string(count - 1) + " more lines like it)" : "";
  }
};

// Splits what is read into lines and hands them over, keeping at most one
// line's worth of bytes.
class MappingLines {
 public:
  MappingLines(std::string shown, std::string_view platform, const AddMapping& add,
               const MappingFileLimits& limits)
      : shown_(std::move(shown)), platform_(platform), add_(add), limits_(limits) {}

  // False once no more lines are wanted.
  bool Feed(std::string_view bytes) {
    while (!bytes.empty() && !full_) {
      const std::size_t end = bytes.find('\n');
      Append(bytes.substr(0, end));
      if (end == std::string_view::npos) return true;
      bytes.remove_prefix(end + 1);
      EndLine();
    }
    return !full_;
  }

  // The last line, when the file does not end in a line break.
  void Finish() {
    if (!line_.empty() || skipping_) EndLine();
  }

  std::vector<std::string> Problems() const {
    std::vector<std::string> lines;
    const std::string at = shown_ + ":";
    if (refused_.count > 0) {
      lines.push_back(at + std::to_string(refused_.first) + ": not a controller mapping (" +
                      refused_.why + "); skipped" + refused_.More());
    }
    if (longLines_.count > 0) {
      lines.push_back(at + std::to_string(longLines_.first) + ": longer than " +
                      KiB(limits_.lineBytes) + "; skipped" + longLines_.More());
    }
    if (full_) {
      lines.push_back(at + std::to_string(number_) + ": more than " + KiB(limits_.mappingBytes) +
                      " of mappings; the rest is ignored");
    }
    return lines;
  }

 private:
  void Append(std::string_view piece) {
    if (skipping_) return;
    if (line_.size() + piece.size() > limits_.lineBytes + 1) {  // room for a CR
      skipping_ = true;
      line_.clear();
      return;
    }
    line_.append(piece);
  }

  void EndLine() {
    ++number_;
    if (skipping_) {
      skipping_ = false;
      longLines_.Add(number_);
      return;
    }
    std::string line = std::move(line_);
    line_.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > limits_.lineBytes) return longLines_.Add(number_);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return;
    line.erase(0, first);
    const std::string_view platform = PlatformOf(line);
    if (!platform.empty() && !SameIgnoringCase(platform, platform_)) return;
    if (taken_ + line.size() > limits_.mappingBytes) {
      full_ = true;
      return;
    }
    taken_ += line.size();
    if (std::string why = add_(line); !why.empty()) refused_.Add(number_, base::Excerpt(why));
  }

  const std::string shown_;
  const std::string_view platform_;
  const AddMapping& add_;
  const MappingFileLimits& limits_;
  std::string line_;  // the line being read, up to the limit
  bool skipping_ = false;
  bool full_ = false;
  int number_ = 0;
  std::size_t taken_ = 0;
  Tally refused_;
  Tally longLines_;
};

// What whole lines fill of a first chunk, for the check that it
// is text: a character cut at the chunk's end is no fault of the file's.
std::string_view WholeLines(std::string_view chunk, bool ended) {
  const std::size_t end = chunk.rfind('\n');
  return ended || end == std::string_view::npos ? chunk : chunk.substr(0, end + 1);
}

}  // namespace

std::vector<std::string> ReadMappingFile(const std::string& path, std::string_view platform,
                                         const AddMapping& add, const MappingFileLimits& limits) {
  const std::string shown = base::Printable(path);
  const std::string cannot = "cannot read controller mappings from " + shown + ": ";
  const base::RegularFile file = base::OpenRegularForReading(path);
  if (file.missing) return {};
  if (file.fd < 0) return {cannot + file.error};
  MappingLines lines(shown, platform, add, limits);
  std::vector<std::string> problems;
  std::size_t total = 0;
  bool first = true;
  char chunk[kChunkBytes];
  for (;;) {
    // One byte past the limit tells that the file goes on.
    const std::size_t want = std::min(sizeof chunk, limits.fileBytes + 1 - total);
    std::size_t got = 0;
    if (std::string why; !base::ReadSome(file.fd, chunk, want, got, why)) {
      problems.push_back(cannot + why);
      break;
    }
    std::string_view bytes(chunk, got);
    if (first) {
      first = false;
      const std::string why = base::WhyNotUtf8Text(WholeLines(bytes, bytes.size() < want));
      if (!why.empty()) {
        base::CloseQuietly(file.fd);
        std::string message = shown;
        message += " is " + why + "; no controller mappings taken from it";
        return {message};
      }
    }
    if (bytes.empty()) {
      lines.Finish();
      break;
    }
    total += bytes.size();
    if (total > limits.fileBytes) {
      // The line cut at the limit is not handed over.
      lines.Feed(bytes.substr(0, bytes.size() - 1));
      problems.push_back(shown + ": larger than " + KiB(limits.fileBytes) +
                         "; the rest is ignored");
      break;
    }
    if (!lines.Feed(bytes)) break;
  }
  base::CloseQuietly(file.fd);
  std::vector<std::string> found = lines.Problems();
  found.insert(found.end(), problems.begin(), problems.end());
  return found;
}

}  // namespace kit
