// libFuzzer target: any bytes as gamecontrollerdb.txt. The first byte picks
// the limits (the real ones, or small ones that the input can reach); the rest
// is the file. The reader must never crash, hang or read out of bounds; the
// lines it hands over are exactly those a plain reading of the rules gives;
// and every line it returns for the log is one printable line naming the
// file, with a line number inside it.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_encoding.h"
#include "kit/sdl/mapping_file.h"

namespace {

constexpr std::string_view kPlatform = "Linux";

kit::MappingFileLimits LimitsFor(std::uint8_t choice) {
  kit::MappingFileLimits limits;
  switch (choice % 5) {
    case 1:
      limits.lineBytes = 40;
      break;
    case 2:
      limits.mappingBytes = 200;
      break;
    case 3:
      limits.fileBytes = 300;
      break;
    case 4:
      limits.lineBytes = 24;
      limits.mappingBytes = 96;
      limits.fileBytes = 160;
      break;
    default:
      break;
  }
  return limits;
}

// The pretend controller library: a line without a comma is refused, in words
// that quote the line (control characters and all).
std::string Refusal(const std::string& line) {
  if (line.find(',') != std::string::npos) return {};
  return "Couldn't parse mapping '" + line + "'\n";
}

std::string_view PlatformOf(std::string_view line) {
  const std::size_t at = line.find("platform:");
  if (at == std::string_view::npos) return {};
  const std::string_view value = line.substr(at + 9);
  return value.substr(0, value.find(','));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The lines a plain reading of the rules hands over, for a file no larger
// than one chunk the reader reads at once.
std::vector<std::string> Expected(std::string_view file, const kit::MappingFileLimits& limits,
                                  bool& notText) {
  const std::size_t want = limits.fileBytes + 1;
  std::string_view first = file.substr(0, want);
  if (first.size() == want && first.rfind('\n') != std::string_view::npos) {
    first = first.substr(0, first.rfind('\n') + 1);
  }
  notText = !base::WhyNotUtf8Text(first).empty();
  if (notText) return {};
  std::string_view read = file;
  bool cut = false;
  if (read.size() > limits.fileBytes) {
    read = read.substr(0, limits.fileBytes);
    cut = true;
  }
  std::vector<std::string> lines;
  std::size_t taken = 0;
  while (!read.empty()) {
    const std::size_t end = read.find('\n');
    if (end == std::string_view::npos && cut) break;  // the line the limit cuts
    std::string_view line = read.substr(0, end);
    read = end == std::string_view::npos ? std::string_view{} : read.substr(end + 1);
    if (line.size() > limits.lineBytes + 1) continue;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > limits.lineBytes) continue;
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') continue;
    line.remove_prefix(start);
    const std::string_view platform = PlatformOf(line);
    if (!platform.empty() && !SameIgnoringCase(platform, kPlatform)) continue;
    if (taken + line.size() > limits.mappingBytes) break;
    taken += line.size();
    lines.emplace_back(line);
  }
  return lines;
}

bool Printable(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::string FilePath() {
  static const std::string path = [] {
    std::string pattern = "/tmp/mapping-fuzz-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    close(fd);
    return pattern;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const kit::MappingFileLimits limits = LimitsFor(data[0]);
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The model reads the file as one chunk.
  if (file.size() > std::size_t{60} * 1024) return 0;

  const std::string path = FilePath();
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) std::abort();
  if (std::fwrite(file.data(), 1, file.size(), out) != file.size()) std::abort();
  if (std::fclose(out) != 0) std::abort();

  std::vector<std::string> handed;
  const kit::AddMapping add = [&](const std::string& line) {
    handed.push_back(line);
    return Refusal(line);
  };
  const std::vector<std::string> log = kit::ReadMappingFile(path, kPlatform, add, limits);

  bool notText = false;
  if (handed != Expected(file, limits, notText)) std::abort();
  if (notText && log.size() != 1) std::abort();
  bool refused = false;
  for (const std::string& line : handed) refused = refused || !Refusal(line).empty();
  bool told = false;
  for (const std::string& line : log)
    told = told || line.find("not a controller mapping") != std::string::npos;
  if (refused != told) std::abort();

  std::uint64_t lines = 1;
  for (char c : file) lines += c == '\n' ? 1 : 0;
  for (const std::string& line : log) {
    if (!Printable(line) || line.size() > 512) std::abort();
    if (!line.starts_with(path)) std::abort();
    if (line.size() > path.size() && line[path.size()] == ':') {
      const std::size_t number = std::strtoull(line.c_str() + path.size() + 1, nullptr, 10);
      if (number > lines) std::abort();
    }
  }
  return 0;
}
