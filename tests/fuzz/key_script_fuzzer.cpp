// libFuzzer target: any bytes as a key script. The reader must either accept
// them with counts in range and known keys, or report one error with a line
// number inside the text; the same whatever sizes the reads come in; never
// crash, hang or read out of bounds. The error's quote stays short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "base/printable_text.h"
#include "record/key_script.h"
#include "record/script_reader.h"

namespace {

bool SameLines(const sr::ScriptLine& a, const sr::ScriptLine& b) {
  return a.count == b.count && a.keys == b.keys && a.lineNumber == b.lineNumber;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the size of the reads for the second reading.
  const std::size_t chunk = 1 + data[0] % 16;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const sr::ParsedScript script = sr::ParseKeyScript(text);
  std::uint64_t newlines = 1;
  for (char c : text) newlines += c == '\n' ? 1 : 0;

  sr::StringSource source(text, chunk);
  sr::KeyScriptReader reader(source);
  std::size_t index = 0;
  while (const std::optional<sr::ScriptLine> line = reader.Next()) {
    if (script.error) continue;  // the whole-text parse dropped its lines
    if (index >= script.lines.size() || !SameLines(*line, script.lines[index])) std::abort();
    ++index;
  }
  if (reader.error().has_value() != script.error.has_value()) std::abort();

  if (script.error) {
    if (script.error->lineNumber < 1 || script.error->lineNumber > newlines) std::abort();
    if (reader.error()->lineNumber != script.error->lineNumber) std::abort();
    if (reader.error()->text != script.error->text) std::abort();
    if (script.error->text.size() > sr::kMaxLineBytes) std::abort();
    // 80 characters of at most four bytes each.
    if (base::Excerpt(script.error->text).size() > 4 * base::kExcerptChars) std::abort();
    return 0;
  }
  if (index != script.lines.size()) std::abort();
  for (const sr::ScriptLine& line : script.lines) {
    if (line.count < 1 || line.count > sr::kMaxLineCount) std::abort();
    if (line.keys >= (1u << sr::kScriptKeys.size())) std::abort();
    if (line.lineNumber < 1 || line.lineNumber > newlines) std::abort();
  }
  return 0;
}
