#include "stage/shipped_stage.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "stage/stage_file.h"

namespace sr {
namespace {

constexpr std::string_view kShippedStageText =
#include "stage/shipped_stage.inc"
    ;

Stage ReadShipped() {
  StageRead read = ParseStageText(kShippedStageText, "stages/shipped.stage");
  if (!read.stage) {
    // The build reads the same file; a test keeps it readable.
    std::fprintf(stderr, "%s\n", read.error.c_str());
    std::abort();
  }
  return std::move(*read.stage);
}

}  // namespace

const Stage& ShippedStage() {
  static const Stage stage = ReadShipped();
  return stage;
}

}  // namespace sr
