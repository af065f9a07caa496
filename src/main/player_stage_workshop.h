// Keeps the stages the editor saves in the player's stages folder, each
// written whole or not at all, and adds each to the shelf and the stage
// select's list (a stage saved over its own file takes that file's row).
// Beside each stage its author has won from the start lies the winning
// record (record/author_proof.h); a stage with one is shared as one file
// (record/shared_stage.h), and such a file is installed as a new stage
// once its record wins on it, never over a stage that is there.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/stage_workshop.h"
#include "main/shared_stage_folders.h"

namespace sr {

// "my-stage": the file name a stage of that name is saved under, without
// ".stage": ASCII letters and digits, lower case, with '-' between words;
// "stage" when the name has none.
std::string StageFileStem(const std::string& name);

// The most shared stage files offered to open, and the most folder
// entries looked at for them in each folder.
inline constexpr std::size_t kMaxSharedFilesOffered = 40;
inline constexpr std::size_t kMaxSharedFilesLookedAt = 2000;

class PlayerStageWorkshop final : public StageWorkshop {
 public:
  PlayerStageWorkshop(std::string folder, StageChoices& choices, SharedStageFolders shared = {})
      : folder_(std::move(folder)), choices_(choices), shared_(std::move(shared)) {}

  SavedStage Save(const Stage& stage, const std::string& file, SaveAs how) override;
  bool TakeWin(const Stage& stage, std::string_view record) override;
  bool AuthorCleared(const Stage& stage) override;
  SavedStage Export(const Stage& stage) override;
  std::vector<std::string> SharedStageFiles() override;
  std::string SharedStageFolderNames() override;
  SavedStage Import(const std::string& path) override;

  // Marks each row of the stage select whose stage its author has cleared.
  void MarkAuthorCleared();

 private:
  // The folder with a slash after it.
  std::string Folder() const;
  // Whether the stage is a file in the player's stages folder.
  bool InFolder(const Stage& stage) const;
  // The proof of a win from the start on the stage, if one is known.
  std::optional<std::string> Proof(const Stage& stage);
  // Writes the proof beside the stage once it is a file of the folder's.
  void KeepProof(const Stage& stage);
  void MarkRow(const Stage& stage);

  std::string folder_;
  StageChoices& choices_;
  SharedStageFolders shared_;
  // Wins from the start in this run, by stage hash, kept until the stage is
  // saved; and what is known of each hash looked up.
  std::map<std::string, std::string> wins_;
  std::map<std::string, bool> cleared_;
  // What "Practice from" offers on a stage saved in this run: nothing yet.
  PracticeOffer noPoints_;
};

}  // namespace sr
