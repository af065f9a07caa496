// A stage is cleared by its author once its author has won it from the
// start: a round from the title to GAME CLEAR, no practice, in a record that
// verifies on that very stage. The winning record is kept beside the stage
// in the player's stages folder as author-HASH.keys (the stage's hash), so
// any change to the stage, which makes another hash, lets the proof lapse
// by itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stage/stage.h"

namespace sr {

// A proof is a record of one winning round: far below a session's bound.
inline constexpr std::size_t kMaxProofBytes = std::size_t{4} * 1024 * 1024;

// "author-0123456789abcdef.keys".
std::string AuthorProofName(const Stage& stage);

// "" when the record wins on the stage from the start; otherwise why not,
// in one line: "the stage was changed after its win", "the record is of
// another stage (NAME)", "the record shows no win", ...
std::string WinProblem(std::string_view record, const Stage& stage);

// The proof kept in the folder (ending in a slash) for the stage, when
// there is one that still proves the win.
std::optional<std::string> ReadAuthorProof(const std::string& folder, const Stage& stage);

// Keeps the record as the stage's proof in the folder, whole or not at
// all: "" or why not.
std::string KeepAuthorProof(const std::string& folder, const Stage& stage, std::string_view record);

}  // namespace sr
