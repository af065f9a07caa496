// Keeps the stages the editor saves in the player's stages folder, each
// written whole or not at all, and adds each to the shelf and the stage
// select's list (a stage saved over its own file takes that file's row).
#pragma once

#include <string>

#include "game/game.h"
#include "game/stage_workshop.h"

namespace sr {

// "my-stage": the file name a stage of that name is saved under, without
// ".stage": ASCII letters and digits, lower case, with '-' between words;
// "stage" when the name has none.
std::string StageFileStem(const std::string& name);

class PlayerStageWorkshop final : public StageWorkshop {
 public:
  PlayerStageWorkshop(std::string folder, StageChoices& choices)
      : folder_(std::move(folder)), choices_(choices) {}

  SavedStage Save(const Stage& stage, const std::string& file, SaveAs how) override;

 private:
  std::string folder_;
  StageChoices& choices_;
  // What "Practice from" offers on a stage saved in this run: nothing yet.
  PracticeOffer noPoints_;
};

}  // namespace sr
