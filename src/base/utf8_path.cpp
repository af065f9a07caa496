/*
 * Converts paths both ways through char8_t text, which std::filesystem takes as UTF-8 whatever the
 * system's code page is.
 */
#include "base/utf8_path.h"

namespace base {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(
      std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace base
