/*
 * Holds the known stages with their hashes and fills the shelf from folders. AddStageFolder sorts
 * the file names, reads each file and hands what parses to Add, which drops a stage whose hash is
 * already there. Both deques only grow at the back, so the references and pointers handed out stay
 * good after the lock is released, for as long as the shelf lives.
 */
#include "stage/stage_shelf.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/utf8_path.h"
#include "stage/shipped_stage.h"
#include "stage/stage_file.h"
#include "stage/stage_identity.h"

namespace sr {
namespace {

constexpr std::string_view kStageExtension = ".stage";

// The folder's stage files by name, at most one more than the bound (so that
// going over it can be told).
std::vector<std::string> StageFileNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(base::PathFromUtf8(folder), error);
  if (error) return names;
  // Stepping with an error code keeps the names found so far when a listing fails halfway, instead
  // of throwing.
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    const std::string name = base::Utf8FromPath(it->path().filename());
    if (name.size() > kStageExtension.size() && name.ends_with(kStageExtension)) {
      names.push_back(name);
    }
    // Folders of any size are looked at only so far.
    if (names.size() > 4 * kMaxFolderStages) break;
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

StageShelf::StageShelf() {
  entries_.push_back({&ShippedStage(), StageHashText(ShippedStage()), true, ""});
}

const Stage& StageShelf::Add(Stage stage, bool shipped, std::string file) {
  // Hashed before the lock is taken, as it needs nothing shared and would keep finders waiting.
  const std::string hash = StageHashText(stage);
  const std::lock_guard<std::mutex> lock(mutex_);
  for (const ShelfStage& entry : entries_) {
    // The first one in keeps its shipped flag and file, which is why ShelveStageFolders reads the
    // shipped folders first.
    if (entry.hash == hash) return *entry.stage;
  }
  stages_.push_back(std::move(stage));
  entries_.push_back({&stages_.back(), hash, shipped, std::move(file)});
  return stages_.back();
}

const Stage* StageShelf::Find(std::string_view hash) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  for (const ShelfStage& entry : entries_) {
    if (entry.hash == hash) return entry.stage;
  }
  return nullptr;
}

// Matches by address, so an equal copy of a shelved stage gives nullptr.
const ShelfStage* StageShelf::EntryOf(const Stage& stage) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  for (const ShelfStage& entry : entries_) {
    if (entry.stage == &stage) return &entry;
  }
  return nullptr;
}

StageShelf& KnownStages() {
  static StageShelf shelf;
  return shelf;
}

bool IsBuiltInStage(const Stage& stage) {
  static const std::string builtIn = StageHashText(ShippedStage());
  // The address test spares hashing the built-in stage itself; a copy still matches by hash.
  return &stage == &ShippedStage() || StageHashText(stage) == builtIn;
}

std::size_t AddStageFolder(StageShelf& shelf, const std::string& folder, bool shipped,
                           const std::function<void(const std::string&)>& log) {
  const std::vector<std::string> names = StageFileNames(folder);
  std::size_t added = 0;
  std::size_t problems = 0;
  std::uintmax_t bytes = 0;
  for (const std::string& name : names) {
    // Tested before the next file is read, so a folder of exactly 200 stages ends without this
    // line.
    if (added == kMaxFolderStages) {
      log(folder + ": more than " + std::to_string(kMaxFolderStages) +
          " stages; the rest are left out");
      break;
    }
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    // What is no regular file has no size here; its reading says what it is.
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(base::PathFromUtf8(path), code);
    if (!code && size <= kMaxStageFileBytes) {
      if (bytes + size > kMaxFolderBytes) {
        log(folder + ": more than " + std::to_string(kMaxFolderBytes / (std::size_t{1024} * 1024)) +
            " MiB of stage files; the rest are left out");
        break;
      }
      bytes += size;
    }
    StageRead read = ReadStageFile(path);
    if (!read.stage) {
      // Counting goes on past the bound for the closing line: 13 bad files give ten errors and "3
      // more".
      if (++problems <= kMaxFolderProblems) log(read.error);
      continue;
    }
    // Add returns a stage either way, so only the entry count tells whether it was new.
    const std::size_t before = shelf.entries().size();
    shelf.Add(std::move(*read.stage), shipped, path);
    if (shelf.entries().size() > before) ++added;
  }
  if (problems > kMaxFolderProblems) {
    log(folder + ": " + std::to_string(problems - kMaxFolderProblems) +
        " more files that are no stage files");
  }
  return added;
}

void ShelveStageFolders(StageShelf& shelf, const std::vector<std::string>& shippedFolders,
                        const std::string& playerFolder,
                        const std::function<void(const std::string&)>& log) {
  for (const std::string& folder : shippedFolders) AddStageFolder(shelf, folder, true, log);
  if (!playerFolder.empty()) AddStageFolder(shelf, playerFolder, false, log);
}

}  // namespace sr
