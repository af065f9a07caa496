// A shared stage: one file, NAME.srstage, that holds a stage and its
// author's winning record, so that whoever opens it knows the stage can be
// won before it is installed. UTF-8 text:
//
//   scroll-runner-stage 1        the stage file, as the editor saves it
//   ...                          (stage/stage_file.h, docs/stages.md)
//   scroll-end 512
//   --- record ---               this line alone marks the record's start
//   # scroll-runner record 1     the record of the author's winning round,
//   ...                          as the game wrote it (record_format.h)
//
// Opening one reads at most kMaxSharedStageBytes of a regular file (never a
// link, a pipe or a device), lines of at most kMaxSharedLineBytes, and
// accepts it only when the record wins on that very stage from the start
// (record/author_proof.h). Anything else is one line saying why.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "stage/stage.h"

namespace sr {

inline constexpr std::string_view kSharedStageEnding = ".srstage";
inline constexpr std::string_view kRecordMarkLine = "--- record ---";
inline constexpr std::size_t kMaxSharedStageBytes = std::size_t{5} * 1024 * 1024;
inline constexpr std::size_t kMaxSharedLineBytes = 4096;

// The file's text: the stage in canonical form, the mark, the record.
std::string SharedStageText(const Stage& stage, std::string_view record);

struct SharedStage {
  std::optional<Stage> stage;  // with the record, when the file proves its win
  std::string record;
  std::string error;  // otherwise one line: "NAME: why"
};

// Reads a shared stage from its bytes; `fileName` names it in the error.
SharedStage ParseSharedStage(std::string_view bytes, std::string_view fileName);

// Reads the file at path.
SharedStage ReadSharedStageFile(const std::string& path);

}  // namespace sr
