// Writes the player's mute choice into the settings file on a thread of its
// own, so that a slow disk never holds up a pass. Pressing M quickly many
// times costs one write for the last choice, not one per press.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kit {

class MuteSaver {
 public:
  // path: the settings file; "" saves nothing. A failed save is one line on
  // standard error.
  explicit MuteSaver(std::string path) : path_(std::move(path)) {}
  // Waits for the save in progress and the one still waiting, so the last
  // choice is in the file when the game ends.
  ~MuteSaver();
  MuteSaver(const MuteSaver&) = delete;
  MuteSaver& operator=(const MuteSaver&) = delete;

  void Save(bool muted);

 private:
  void Run();

  std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<bool> waiting_;  // the choice not written yet
  bool ending_ = false;
  std::thread worker_;  // started by the first Save
};

}  // namespace kit
