// The stages this run of the game knows: the shipped ones first (the built-in
// first stage, then the stage files installed with the game), then the
// player's own from their stages folder, then one named on the command line.
// A record finds the stage it was played on here, by the stage's hash. The
// shelf is filled at start; the editor adds the stages it saves while the
// records chores may be looking a record's stage up on their own thread, so
// adding and finding take the shelf's lock, and what they hand out stays
// where it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "stage/stage.h"

namespace sr {

// The most stage files a folder gives the shelf; the rest are named once.
inline constexpr std::size_t kMaxFolderStages = 200;
// The most bytes of stage files a folder is read for at a start, whatever
// it holds (hundreds of large files that are no stages slow no start), and
// the most files that are no stage it names one by one.
inline constexpr std::uintmax_t kMaxFolderBytes = std::uintmax_t{16} * 1024 * 1024;
inline constexpr std::size_t kMaxFolderProblems = 10;

struct ShelfStage {
  const Stage* stage = nullptr;
  std::string hash;  // StageHashText
  bool shipped = false;
  std::string file;  // "" for the built-in stage
};

class StageShelf {
 public:
  // Holds the built-in first stage.
  StageShelf();

  // A stage already on the shelf (the same hash) is not added again; the one
  // on the shelf is returned either way.
  const Stage& Add(Stage stage, bool shipped, std::string file);
  // nullptr when no stage here has that hash.
  const Stage* Find(std::string_view hash) const;
  const ShelfStage* EntryOf(const Stage& stage) const;
  // In the order added; for the game's own thread, which alone adds.
  const std::deque<ShelfStage>& entries() const { return entries_; }

 private:
  mutable std::mutex mutex_;
  std::deque<Stage> stages_;
  std::deque<ShelfStage> entries_;
};

// The program's shelf.
StageShelf& KnownStages();

// Whether the stage is the built-in first stage, whose records name no stage.
bool IsBuiltInStage(const Stage& stage);

// Adds every NAME.stage in the folder, in name order, each read through the
// bounded stage reader; a file that is no stage is one log line
// ("FILE:LINE:COLUMN: what is wrong") and the others still load. A missing
// folder adds nothing and says nothing. Returns how many it added.
std::size_t AddStageFolder(StageShelf& shelf, const std::string& folder, bool shipped,
                           const std::function<void(const std::string&)>& log);

// What every program that plays records reads at start: the stage files of
// each folder the game ships them in, then the player's own stages folder
// ("" when the player has none). Each bad file is one log line.
void ShelveStageFolders(StageShelf& shelf, const std::vector<std::string>& shippedFolders,
                        const std::string& playerFolder,
                        const std::function<void(const std::string&)>& log);

}  // namespace sr
