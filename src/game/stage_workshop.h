// What the stage editor asks of whoever runs the game: keeping a stage the
// player made as a file of theirs, and offering it in the stage select.
#pragma once

#include <string>

#include "stage/stage.h"

namespace sr {

enum class SaveAs {
  Named,      // under a file named from the stage's name; asks on a clash
  Replacing,  // over that file, another stage there or not
  NewName,    // under a file named from the stage's name that is not taken
};

struct SavedStage {
  std::string error;             // "" when saved
  bool clash = false;            // the file name is another stage's: nothing written
  std::string file;              // the path written, or the one that clashed
  std::string name;              // its file name, as the editor says it
  const Stage* stage = nullptr;  // the saved stage as the stage select has it
};

class StageWorkshop {
 public:
  virtual ~StageWorkshop() = default;
  // Writes the stage whole or not at all. `file` is the player's file this
  // stage was opened from, "" for a new stage: that file is saved over
  // without asking.
  virtual SavedStage Save(const Stage& stage, const std::string& file, SaveAs how) = 0;
};

}  // namespace sr
