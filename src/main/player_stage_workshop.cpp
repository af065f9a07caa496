#include "main/player_stage_workshop.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/safe_file.h"
#include "base/utf8_path.h"
#include "stage/stage_file.h"
#include "stage/stage_shelf.h"

namespace sr {
namespace {

bool Exists(const std::string& path) {
  std::error_code code;
  return std::filesystem::exists(base::PathFromUtf8(path), code) || code;
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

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
  if (how == SaveAs::Named && !file.empty()) {
    path = file;
  } else if (how == SaveAs::Named && Exists(path)) {
    saved.clash = true;
    saved.file = path;
    saved.name = FileName(path);
    return saved;
  } else if (how == SaveAs::NewName) {
    for (int n = 2; Exists(path); ++n) path = stem + "-" + std::to_string(n) + ".stage";
  }
  std::error_code code;
  std::filesystem::create_directories(base::PathFromUtf8(folder_), code);
  if (code) {
    saved.error = code.message();
    return saved;
  }
  saved.error = base::WriteFileAtomically(path, StageText(stage));
  saved.file = path;
  saved.name = FileName(path);
  if (!saved.error.empty()) return saved;

  const Stage& shelved = KnownStages().Add(stage, false, path);
  saved.stage = &shelved;
  StageRow row{shelved.header.nameJa, shelved.header.nameEn, shelved.columns, false, {}};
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

}  // namespace sr
