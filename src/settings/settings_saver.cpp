/*
 * Queues changed settings entries and has one worker write them in batches through SaveSettings.
 * Save adds to the waiting list and wakes the worker, which takes the list together with earlier
 * failures and writes the batch with the list unlocked. A failed batch goes back to be merged into
 * the next one. One mutex guards the lists and another covers the file write; they are never held
 * together, so queueing a choice does not wait on a write.
 */
#include "settings/settings_saver.h"

#include "base/log_line.h"
#include "base/printable_text.h"
#include "base/threads.h"
#include "settings/settings_file.h"

namespace settings {
namespace {

// Adds change to changes, or gives the entry already there its value.
void Put(std::vector<SettingChange>& changes, SettingChange change) {
  for (SettingChange& held : changes) {
    if (held.section == change.section && held.name == change.name) {
      held.value = std::move(change.value);
      return;
    }
  }
  changes.push_back(std::move(change));
}

bool Holds(const std::vector<SettingChange>& changes, const SettingChange& change) {
  for (const SettingChange& held : changes) {
    if (held.section == change.section && held.name == change.name) return true;
  }
  return false;
}

std::string Listed(const std::vector<SettingChange>& changes) {
  std::string text;
  for (const SettingChange& change : changes) {
    text += (text.empty() ? "" : ", ") + change.name + " = " + change.value;
  }
  return text;
}

}  // namespace

SettingsSaver::SettingsSaver(std::string path, std::string newFileText, Log log)
    : path_(std::move(path)),
      newFileText_(std::move(newFileText)),
      log_(log ? std::move(log) : Log(base::LogLine)) {}

SettingsSaver::~SettingsSaver() {
  {
    // Set under the lock, so the worker cannot miss it between testing its wait condition and
    // going to sleep.
    const std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void SettingsSaver::Save(SettingChange change) {
  if (path_.empty()) return;
  if constexpr (!base::kThreadsAvailable) {
    // A browser page: one thread, and files in memory, so the write costs
    // next to nothing and happens at once.
    Put(waiting_, std::move(change));
    Write(TakeBatch());
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    Put(waiting_, std::move(change));
    // The thread stays joinable until the destructor joins it, so later calls reuse it. Its Run
    // blocks on mutex_ until this scope ends.
    if (!worker_.joinable()) worker_ = std::thread(&SettingsSaver::Run, this);
  }
  wake_.notify_one();
}

std::vector<SettingChange> SettingsSaver::TakeBatch() {
  // What failed before goes along, under the newer values.
  std::vector<SettingChange> batch = std::move(unsaved_);
  // With volume = 70 left from a failed save and volume = 80 waiting, the batch holds one entry,
  // volume = 80, in the older one's place.
  for (SettingChange& change : waiting_) Put(batch, std::move(change));
  unsaved_.clear();
  waiting_.clear();
  return batch;
}

std::string SettingsSaver::WriteDefaultsIfMissing() {
  if (path_.empty()) return {};
  const std::lock_guard<std::mutex> lock(fileMutex_);
  return WriteDefaultSettings(path_, newFileText_);
}

void SettingsSaver::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !waiting_.empty() || ending_; });
    // Tests the list, not ending_, so changes queued before the end still get a write. Failed
    // entries alone do not wake the loop, so a failing disk is not retried endlessly.
    if (waiting_.empty()) return;  // ending, and everything is written
    const std::vector<SettingChange> batch = TakeBatch();
    lock.unlock();
    Write(batch);
    lock.lock();
  }
}

void SettingsSaver::Write(const std::vector<SettingChange>& batch) {
  SettingsWrite written;
  std::string lockNote;
  {
    const std::lock_guard<std::mutex> lock(fileMutex_);
    written = SaveSettings(path_, newFileText_, batch, &lockNote);
  }
  if (!lockNote.empty()) log_(lockNote);
  if (written.error.empty()) {
    if (written.created) {
      log_("wrote " + base::Printable(path_) + ": the default settings, with " + Listed(batch));
    }
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const SettingChange& change : batch) {
      // An entry chosen again during the failed write already waits with its newer value, so the
      // old one is dropped.
      if (!Holds(waiting_, change)) Put(unsaved_, change);
    }
  }
  if (!written.refused) {
    log_(written.error + "; not saved: " + Listed(batch));
  } else if (!refusalTold_) {
    // The player keeps the file from being written: said once, not at
    // every choice.
    refusalTold_ = true;
    log_(written.error + "; left as it is: " + Listed(batch) +
         (batch.size() > 1 ? " hold" : " holds") + " for this session only");
  }
}

}  // namespace settings
