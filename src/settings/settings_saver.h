// Writes the player's choices (mute, fullscreen, the window's size, any
// entry) into the settings file on a thread of its own, so that a slow disk
// never holds up a pass (in the browser, whose files live in memory, at
// once). Quick repeats cost one write: the last value of
// each entry wins. In a first session, with no file and no folder yet, the
// first choice makes both, the default file with the choice in it.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "settings/settings_table.h"

namespace settings {

class SettingsSaver {
 public:
  using Log = std::function<void(const std::string&)>;

  // path: the settings file. newFileText: what the file starts as where
  // there is none yet. log: takes the line for a failed save, and for a
  // file the saver made; by default it goes to standard error.
  SettingsSaver(std::string path, std::string newFileText, Log log = {});
  // Waits for the save in progress and those still waiting, so the last
  // choice is in the file when the game ends.
  ~SettingsSaver();
  SettingsSaver(const SettingsSaver&) = delete;
  SettingsSaver& operator=(const SettingsSaver&) = delete;

  // Never waits for the disk. A failed save is one line for the log; its
  // entries are tried again with the next choice. A file the game does not
  // rewrite (see SettingsWrite::refused) is one line the first time only:
  // the choices hold for the session, and go into the file with a later
  // choice should the player let the game write it meanwhile.
  void Save(SettingChange change);

  // Writes the default file where there is still none: not over a file
  // the player made, nor over one this saver wrote. Returns the line for
  // the log, "" when a file was there.
  std::string WriteDefaultsIfMissing();

  const std::string& path() const { return path_; }

 private:
  void Run();
  // The waiting changes and those that failed before, under mutex_.
  std::vector<SettingChange> TakeBatch();
  void Write(const std::vector<SettingChange>& batch);

  const std::string path_;
  const std::string newFileText_;
  const Log log_;
  std::mutex fileMutex_;  // one write to the file at a time
  std::mutex mutex_;      // guards what follows
  std::condition_variable wake_;
  std::vector<SettingChange> waiting_;  // not written yet, in the order first chosen
  std::vector<SettingChange> unsaved_;  // their save failed; tried again with the next
  bool ending_ = false;
  bool refusalTold_ = false;  // the worker's alone
  std::thread worker_;        // started by the first Save
};

}  // namespace settings
