// libFuzzer target: any bytes as a stage file. The reader either accepts them
// or gives one error line naming a line and column inside the text; a stage
// it accepts writes out as text that reads back as the same stage, and the
// check of its tables against its tiles runs to the end. Never a crash, a
// hang or a read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "stage/stage_file.h"
#include "stage/stage_rules_from_tiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sr::StageRead read = sr::ParseStageText(text, "f.stage");
  if (!read.stage) {
    if (read.error.rfind("f.stage:", 0) != 0 || read.error.find('\n') != std::string::npos) {
      std::abort();
    }
    return 0;
  }
  const std::string canonical = sr::StageText(*read.stage);
  const sr::StageRead again = sr::ParseStageText(canonical, "again.stage");
  if (!again.stage || !(*again.stage == *read.stage)) std::abort();
  (void)sr::TablesAgainstTiles(*read.stage);
  (void)sr::RulesFromTiles(*read.stage);
  return 0;
}
