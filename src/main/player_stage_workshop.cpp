/*
 * Saves the player's stages, keeps the stage select in step with them, and exports and imports
 * shared stage files that carry a winning record. Wins are filed under the stage's hash, so one
 * can arrive before its stage is saved: TakeWin or Import puts the record in wins_, and KeepProof
 * writes it out once the stage lies in the player's folder. cleared_ remembers what AuthorCleared
 * found. The lists in choices_ run in parallel, so a row must be replaced or added in all four
 * together.
 */
#include "main/player_stage_workshop.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/safe_file.h"
#include "base/utf8_path.h"
#include "record/author_proof.h"
#include "record/shared_stage.h"
#include "stage/stage_file.h"
#include "stage/stage_identity.h"
#include "stage/stage_shelf.h"

#ifdef __EMSCRIPTEN__
#include "kit/sdl/browser_page.h"
#endif

namespace sr {
namespace {

// Either kind of slash ends the folder part; a path that ends in one gives an empty name.
std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Each run of other characters becomes one dash between words, and none at the ends: "Big  Hill!"
// gives "big-hill". Bytes outside ASCII count as such characters, so a name with no ASCII letter
// or digit gives "stage".
std::string StageFileStem(const std::string& name) {
  std::string stem;
  bool gap = false;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const bool capital = c >= 'A' && c <= 'Z';
    if (letter || capital) {
      if (gap && !stem.empty()) stem += '-';
      stem += capital ? static_cast<char>(c - 'A' + 'a') : c;
      gap = false;
    } else {
      gap = true;
    }
    // Tested after the append, so a dash and a letter added together at 39 make 41 characters, the
    // longest stem possible.
    if (stem.size() >= 40) break;
  }
  return stem.empty() ? "stage" : stem;
}

SavedStage PlayerStageWorkshop::Save(const Stage& stage, const std::string& file, SaveAs how) {
  SavedStage saved;
  if (folder_.empty()) {
    saved.error = "no stages folder";
    return saved;
  }
  const std::string stem = folder_ + "/" + StageFileStem(stage.header.nameEn);
  std::string path = stem + ".stage";
  std::error_code code;
  std::filesystem::create_directories(base::PathFromUtf8(folder_), code);
  if (code) {
    saved.error = code.message();
    return saved;
  }
  const std::string text = StageText(stage);
  // These two cases may write over an existing file: the one named after the stage, or the one the
  // caller passed.
  if (how == SaveAs::Replacing || (how == SaveAs::Named && !file.empty())) {
    if (how == SaveAs::Named) path = file;
    saved.error = base::WriteFileAtomically(path, text);
  } else {
    // A name another stage (or another copy of the game) has taken, even
    // while this one writes, stays that stage's.
    bool taken = false;
    saved.error = base::WriteNewFileAtomically(path, text, taken);
    // NewName tries stem-2, stem-3 and so on until a name is free, so only the other modes can
    // reach the clash below.
    for (int n = 2; taken && how == SaveAs::NewName; ++n) {
      path = stem + "-" + std::to_string(n) + ".stage";
      saved.error = base::WriteNewFileAtomically(path, text, taken);
    }
    if (taken) {
      saved.clash = true;
      saved.file = path;
      saved.name = FileName(path);
      return saved;
    }
  }
  saved.file = path;
  saved.name = FileName(path);
  // file and name are already filled in when the write failed, so error is what tells success.
  if (!saved.error.empty()) return saved;

  const Stage& shelved = KnownStages().Add(stage, false, path);
  saved.stage = &shelved;
  // Must follow Add, because InFolder finds the stage's file through its shelf entry.
  KeepProof(shelved);
  StageRow row{shelved.header.nameJa, shelved.header.nameEn, shelved.columns, false, {},
               AuthorCleared(shelved)};
  // A row whose stage came from this same file is taken over, so saving again adds no second row.
  // Its ghost and practice points belonged to the earlier stage and are dropped.
  for (std::size_t i = 0; i < choices_.stages.size(); ++i) {
    const ShelfStage* entry = KnownStages().EntryOf(*choices_.stages[i]);
    if (entry == nullptr || entry->shipped || entry->file != path) continue;
    choices_.stages[i] = &shelved;
    choices_.rows[i] = std::move(row);
    choices_.ghosts[i] = nullptr;
    choices_.practice[i] = &noPoints_;
    return saved;
  }
  choices_.stages.push_back(&shelved);
  choices_.rows.push_back(std::move(row));
  choices_.ghosts.push_back(nullptr);
  choices_.practice.push_back(&noPoints_);
  return saved;
}

// Ends in a slash so that a file name can be appended, but stays empty when there is no folder, as
// a bare slash would mean the root.
std::string PlayerStageWorkshop::Folder() const {
  return folder_.empty() || folder_.ends_with('/') ? folder_ : folder_ + "/";
}

// Asks the file system whether both are the same folder, so different spellings of one path still
// match. An error counts as no.
bool PlayerStageWorkshop::InFolder(const Stage& stage) const {
  const ShelfStage* entry = KnownStages().EntryOf(stage);
  if (entry == nullptr || entry->shipped || folder_.empty()) return false;
  std::error_code code;
  const auto parent = base::PathFromUtf8(entry->file).parent_path();
  return std::filesystem::equivalent(parent, base::PathFromUtf8(folder_), code) && !code;
}

std::optional<std::string> PlayerStageWorkshop::Proof(const Stage& stage) {
  if (const auto won = wins_.find(StageHashText(stage)); won != wins_.end()) return won->second;
  return ReadAuthorProof(Folder(), stage);
}

// Does nothing without a win in wins_, so callers need not check first.
void PlayerStageWorkshop::KeepProof(const Stage& stage) {
  const auto won = wins_.find(StageHashText(stage));
  if (won == wins_.end() || !InFolder(stage)) return;
  if (ReadAuthorProof(Folder(), stage)) return;  // the first win stays the proof
  KeepAuthorProof(Folder(), stage, won->second);
}

// Compares hashes, not addresses, so every row with the same stage content is marked.
void PlayerStageWorkshop::MarkRow(const Stage& stage) {
  const std::string hash = StageHashText(stage);
  for (std::size_t i = 0; i < choices_.stages.size() && i < choices_.rows.size(); ++i) {
    if (StageHashText(*choices_.stages[i]) == hash) choices_.rows[i].authorCleared = true;
  }
}

void PlayerStageWorkshop::MarkAuthorCleared() {
  for (std::size_t i = 0; i < choices_.stages.size() && i < choices_.rows.size(); ++i) {
    const ShelfStage* entry = KnownStages().EntryOf(*choices_.stages[i]);
    if (entry == nullptr || entry->shipped) continue;
    choices_.rows[i].authorCleared = AuthorCleared(*choices_.stages[i]);
  }
}

// Returns true for any record that wins on a stage that is not the game's own, even if an earlier
// win is already held.
bool PlayerStageWorkshop::TakeWin(const Stage& stage, std::string_view record) {
  // The game's own stages are the game's: a win there is no author's.
  const std::string hash = StageHashText(stage);
  const Stage* const known = KnownStages().Find(hash);
  const ShelfStage* const entry = known == nullptr ? nullptr : KnownStages().EntryOf(*known);
  if (IsBuiltInStage(stage) || (entry != nullptr && entry->shipped)) return false;
  if (!WinProblem(record, stage).empty()) return false;
  // emplace keeps the first win, while the assignment below must replace a "no" that AuthorCleared
  // may have stored.
  wins_.emplace(hash, std::string(record));
  cleared_[hash] = true;
  // A stage not yet on the shelf has no file to put a proof beside; its win waits in wins_ until
  // Save calls KeepProof.
  if (entry != nullptr) {
    KeepProof(*entry->stage);
    MarkRow(*entry->stage);
  }
  return true;
}

// A "no" is remembered too, so a proof file that turns up later goes unnoticed until TakeWin or
// Import sets the entry.
bool PlayerStageWorkshop::AuthorCleared(const Stage& stage) {
  const std::string hash = StageHashText(stage);
  if (const auto known = cleared_.find(hash); known != cleared_.end()) return known->second;
  const bool cleared = Proof(stage).has_value();
  cleared_[hash] = cleared;
  return cleared;
}

SavedStage PlayerStageWorkshop::Export(const Stage& stage) {
  SavedStage exported;
  const std::optional<std::string> proof = Proof(stage);
  if (!proof) {
    exported.error = "not cleared by its author: win it from the first column first";
    return exported;
  }
  // The file name is appended directly, so shared_.exports has to end in a separator.
  const std::string folder = shared_.exports.empty() ? Folder() : shared_.exports;
  if (folder.empty()) {
    exported.error = "no folder to export to";
    return exported;
  }
  const std::string text = SharedStageText(stage, *proof);
  const std::string stem = folder + StageFileStem(stage.header.nameEn);
  const std::string ending(kSharedStageEnding);
  std::string path = stem + ending;
  std::error_code code;
  std::filesystem::create_directories(base::PathFromUtf8(folder), code);
  // Another file of that name stays, also one made while this is written:
  // the export takes a free name, unless the file is this very export.
  bool taken = false;
  for (int n = 2;; ++n) {
    // Reads one byte more than the text, so that a longer file with the same beginning is not
    // taken for this export.
    const base::ReadResult there = base::ReadFileStart(path, text.size() + 1);
    if (there.text && *there.text == text) break;  // exported before
    exported.error = base::WriteNewFileAtomically(path, text, taken);
    if (!taken) break;
    path = stem;
    path += "-" + std::to_string(n);
    path += ending;
  }
  exported.file = path;
  exported.name = FileName(path);
#ifdef __EMSCRIPTEN__
  // In the page the player's folders are the browser's: the file is
  // downloaded too.
  if (exported.error.empty()) kit::browser::OfferDownload(path);
#endif
  return exported;
}

std::vector<std::string> PlayerStageWorkshop::SharedStageFiles() {
  struct Found {
    std::string path;
    std::filesystem::file_time_type time;
  };
  std::vector<Found> found;
  for (const std::string& folder : shared_.openFrom) {
    std::error_code code;
    // A folder that cannot be opened adds nothing, and an error midway keeps what was found so
    // far.
    std::filesystem::directory_iterator entries(base::PathFromUtf8(folder), code);
    std::size_t looked = 0;
    for (; !code && entries != std::filesystem::directory_iterator(); entries.increment(code)) {
      // Counts every entry, whatever its ending, and starts afresh for each folder, which bounds
      // the time spent in a crowded one.
      if (++looked > kMaxSharedFilesLookedAt) break;
      const std::filesystem::path& path = entries->path();
      if (path.extension() != kSharedStageEnding) continue;
      std::error_code timeCode;
      const auto time = std::filesystem::last_write_time(path, timeCode);
      found.push_back({base::Utf8FromPath(path), timeCode ? decltype(time){} : time});
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.time > b.time; });
  std::vector<std::string> paths;
  for (const Found& file : found) {
    // Cut after the sort, so the limit is applied across all folders together.
    if (paths.size() >= kMaxSharedFilesOffered) break;
    paths.push_back(file.path);
  }
  return paths;
}

std::string PlayerStageWorkshop::SharedStageFolderNames() {
  std::string names;
  for (const std::string& folder : shared_.openFrom) names += (names.empty() ? "" : ", ") + folder;
  return names.empty() ? "-" : names;
}

SavedStage PlayerStageWorkshop::Import(const std::string& path) {
  SavedStage imported;
  SharedStage shared = ReadSharedStageFile(path);
  if (!shared.stage) {
    imported.error = shared.error;
    return imported;
  }
  const std::string hash = StageHashText(*shared.stage);
  // Stored before Save, whose KeepProof and AuthorCleared look the win up by hash. The record is
  // not checked again here: Import relies on ReadSharedStageFile to return a stage only with a
  // winning record.
  wins_.emplace(hash, shared.record);
  cleared_[hash] = true;
  if (const Stage* there = KnownStages().Find(hash)) {
    // Already here: nothing is written but the proof beside a stage of the
    // player's that lacked one.
    const ShelfStage* entry = KnownStages().EntryOf(*there);
    imported.already = true;
    imported.stage = there;
    imported.file = entry != nullptr ? entry->file : "";
    imported.name = FileName(imported.file);
    KeepProof(*there);
    MarkRow(*there);
    return imported;
  }
  // NewName keeps a different stage of the same name from being overwritten and never ends in a
  // clash.
  return Save(*shared.stage, "", SaveAs::NewName);
}

}  // namespace sr
