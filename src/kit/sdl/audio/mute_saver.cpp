/*
 * Hands the latest mute choice from Save to a worker thread through waiting_, guarded by mutex_. A
 * newer choice overwrites one not yet taken, and the destructor lets the worker finish before
 * joining it.
 */
#include "kit/sdl/audio/mute_saver.h"

#include "kit/player/log_line.h"
#include "kit/player/settings/settings_file.h"

namespace kit {

MuteSaver::~MuteSaver() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void MuteSaver::Save(bool muted) {
  if (path_.empty()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_ = muted;
  }
  if (!worker_.joinable()) worker_ = std::thread(&MuteSaver::Run, this);
  wake_.notify_one();
}

void MuteSaver::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_.has_value() || ending_; });
    if (!waiting_) return;  // ending, and everything is written
    const bool muted = *waiting_;
    waiting_.reset();
    // Unlocked while writing, so Save need not wait for the disk; a choice made meanwhile is found
    // by the next wait.
    lock.unlock();
    const std::string why = SaveSetting(path_, "sound", "mute", muted ? "on" : "off");
    if (!why.empty()) LogLine("mute not saved: " + why);
    lock.lock();
  }
}

}  // namespace kit
