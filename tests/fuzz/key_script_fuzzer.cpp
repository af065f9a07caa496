// libFuzzer target: any bytes as a key script. The parser must either accept
// them with counts in range and known keys, or report one error with a line
// number inside the text; never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/replay/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const replay::ParsedScript script = replay::ParseKeyScript(text);
  std::uint64_t newlines = 1;
  for (char c : text) newlines += c == '\n' ? 1 : 0;
  if (script.error) {
    if (script.error->lineNumber < 1 || script.error->lineNumber > newlines) std::abort();
    (void)replay::Printable(script.error->text);
    return 0;
  }
  for (const replay::ScriptLine& line : script.lines) {
    if (line.count < 1 || line.count > replay::kMaxLineCount) std::abort();
    if (line.keys >= (1u << replay::kScriptKeys.size())) std::abort();
    if (line.lineNumber < 1 || line.lineNumber > newlines) std::abort();
  }
  return 0;
}
