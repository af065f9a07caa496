/*
 * Builds ordered lists of places where an image or the font may lie, finds the first that is a
 * regular file, and separately checks the bytes of a PNG. CandidatePaths turns a directory list
 * into full paths and FindFirstFile takes them in order, so earlier entries win. An empty
 * directory string stands for the working directory. CheckPngFile returns an empty string for
 * success and the reason otherwise.
 */
#include "kit/asset_paths.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kit {
namespace {

constexpr std::string_view kFontFileName = "unifont_jp.otf";
constexpr std::string_view kSystemFont = "/usr/share/fonts/opentype/unifont/unifont_jp.otf";

#ifndef _WIN32
// "/usr/games/../share/x/" reads better in a log line as "/usr/share/x/".
std::string Tidy(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}
#endif

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // Eight shift steps work out the CRC of one byte value, lowest bit first; 0xEDB88320 is the
    // CRC-32 polynomial with its bits in that reversed order.
    for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr auto kCrcTable = MakeCrcTable();

std::uint32_t ReadBigEndian32(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

}  // namespace

std::uint32_t PngCrc(const unsigned char* data, std::size_t size) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = kCrcTable[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string CheckPngFile(const unsigned char* data, std::size_t size) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size == 0) return "empty file";
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
    return "not a PNG file";
  }
  // Marks the start of a chunk and never passes size, so the unsigned size - at below cannot wrap.
  std::size_t at = sizeof kSignature;
  bool first = true;
  bool sawImageData = false;
  for (;;) {
    // Length, type, data, CRC: 12 bytes around the data.
    if (size - at < 12) return "truncated PNG file";
    const std::uint32_t length = ReadBigEndian32(data + at);
    const unsigned char* type = data + at + 4;
    // Subtracting avoids a sum that could overflow, and the 12 is known to fit by now. With size
    // 100 and at 33, a length of 55 still passes and 56 does not.
    if (length > 0x7FFFFFFFu || size - at - 12 < length) return "truncated PNG file";
    const std::string name(reinterpret_cast<const char*>(type), 4);
    // The checksum covers the four type bytes and the data but not the length field; the stored
    // value follows the data.
    if (PngCrc(type, length + 4) != ReadBigEndian32(type + 4 + length)) {
      return "damaged PNG file (checksum error in the " + name + " chunk)";
    }
    if (first) {
      // Requiring 13 data bytes here also keeps the width and height reads below inside the chunk.
      if (name != "IHDR" || length != 13) return "damaged PNG file (no IHDR chunk first)";
      const std::uint32_t width = ReadBigEndian32(type + 4);
      const std::uint32_t height = ReadBigEndian32(type + 8);
      if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) {
        return "unreasonable image size " + std::to_string(width) + "x" + std::to_string(height);
      }
      first = false;
    }
    if (name == "IDAT") sawImageData = true;
    // The walk succeeds only here, and bytes after IEND are not looked at.
    if (name == "IEND") return sawImageData ? "" : "damaged PNG file (no image data)";
    at += 12 + static_cast<std::size_t>(length);
  }
}

std::vector<std::string> DefaultImageDirs(std::string_view exeDir) {
  // Mended: with the working directory alone, a game started from any other
  // folder ran with every picture invisible.
  std::vector<std::string> dirs{""};
  if (!exeDir.empty()) {
#ifdef _WIN32
    dirs.emplace_back(exeDir);
    dirs.push_back(JoinPath(exeDir, "assets/"));
#else
    dirs.push_back(JoinPath(exeDir, "assets/"));
    dirs.push_back(Tidy(JoinPath(exeDir, "../share/scroll-runner/")));
#endif
  }
  return dirs;
}

std::vector<std::string> FontCandidates(std::string_view configured, std::string_view exeDir) {
  std::vector<std::string> paths;
  if (!configured.empty()) paths.emplace_back(configured);
  if (!exeDir.empty()) paths.push_back(JoinPath(JoinPath(exeDir, "fonts/"), kFontFileName));
  // Added without looking whether it exists, so the list is never empty and this path comes last.
  paths.emplace_back(kSystemFont);
  return paths;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  // An absolute name overrides dir. Returning early for an empty dir also keeps path.back() valid
  // below.
  if (dir.empty() || (!name.empty() && name.front() == '/')) return std::string(name);
  std::string path(dir);
  if (path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::vector<std::string> CandidatePaths(const std::vector<std::string>& dirs,
                                        std::string_view name) {
  std::vector<std::string> paths;
  // One candidate is enough, since JoinPath would give the same path for every directory.
  if (!name.empty() && name.front() == '/') {
    paths.emplace_back(name);
    return paths;
  }
  for (const std::string& dir : dirs) paths.push_back(JoinPath(dir, name));
  return paths;
}

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  // The char8_t view tells path that the bytes are UTF-8; plain char would be read in the active
  // code page on Windows.
  return std::filesystem::path(
      std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::optional<std::string> FindFirstFile(const std::vector<std::string>& candidates) {
  for (const std::string& path : candidates) {
    std::error_code error;
    // With an error_code, a path that cannot be examined counts as no match instead of throwing,
    // and the search goes on.
    if (!path.empty() && std::filesystem::is_regular_file(PathFromUtf8(path), error)) return path;
  }
  return std::nullopt;
}

std::string DescribeDirs(const std::vector<std::string>& dirs) {
  std::string text;
  for (const std::string& dir : dirs) {
    if (!text.empty()) text += ", ";
    if (dir.empty()) {
      text += "./";
    } else {
      text += dir;
      if (dir.back() != '/') text += '/';
    }
  }
  return text;
}

}  // namespace kit
