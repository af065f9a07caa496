// What the stage editor asks of whoever runs the game: keeping a stage the
// player made as a file of theirs, and offering it in the stage select;
// keeping the proof that its author won it; sharing it as one file with
// that proof, and installing such a file another player shared.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
  bool already = false;          // the stage was there already: nothing written
};

class StageWorkshop {
 public:
  virtual ~StageWorkshop() = default;
  // Writes the stage whole or not at all. `file` is the player's file this
  // stage was opened from, "" for a new stage: that file is saved over
  // without asking.
  virtual SavedStage Save(const Stage& stage, const std::string& file, SaveAs how) = 0;

  // A round on the stage reached GAME CLEAR in this record: when it is a
  // win from the start on a stage of the player's (or one being made), the
  // stage is cleared by its author from now on. True when it proves that.
  virtual bool TakeWin(const Stage& stage, std::string_view record) = 0;
  // Whether the stage, as it stands, is cleared by its author.
  virtual bool AuthorCleared(const Stage& stage) = 0;
  // Writes the stage with its author's winning record as one shared stage
  // file; `error` says in one line why not (no proof yet ...).
  virtual SavedStage Export(const Stage& stage) = 0;
  // The shared stage files the player may open, newest first, a bounded
  // number: the downloads and documents folders.
  virtual std::vector<std::string> SharedStageFiles() = 0;
  // Those folders, as a line names them.
  virtual std::string SharedStageFolderNames() = 0;
  // Installs the stage of a shared stage file once its record wins on it;
  // `error` is one line when nothing was installed.
  virtual SavedStage Import(const std::string& path) = 0;
};

}  // namespace sr
