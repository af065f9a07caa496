/*
 * Searches a stage for a route while the editor keeps running. Follow posts a copy of the changed
 * stage under a new version number, Advance takes it up and searches, and Publish swaps in a
 * snapshot that Progress and Answer read. Advance runs in a loop on the worker thread, or in short
 * slices from Tend where there are no threads.
 */
#include "game/route_check.h"

#include <chrono>
#include <utility>

#include "base/threads.h"

namespace sr {
namespace {

// Passes searched between two snapshots: a few hundredths of a second.
constexpr int kPassesPerSnapshot = 32;
// Without threads, an editor pass's share for the search.
constexpr std::chrono::milliseconds kShareOfAPass{4};

// An edit that leaves the length and the rules alike does not disturb the search.
bool SameSearch(const Stage& a, const Stage& b) {
  return a.columns == b.columns && a.rules == b.rules;
}

}  // namespace

RouteCheck::RouteCheck(const Stage& stage, RouteSearchOptions options)
    : followed_(stage),
      progress_(std::make_shared<const RouteProgress>()),
      search_(stage, options) {
  if constexpr (base::kThreadsAvailable) thread_ = std::thread([this] { Work(); });
}

RouteCheck::~RouteCheck() {
  {
    // Set under the lock, so the worker cannot miss it between testing its wait condition and
    // falling asleep.
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  stopping_.store(true, std::memory_order_relaxed);
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void RouteCheck::Follow(const Stage& stage) {
  if (SameSearch(stage, followed_)) return;
  followed_ = stage;
  ++version_;
  auto posted = std::make_shared<const Stage>(stage);
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Replaces a stage posted earlier and not yet taken: the search may go from version 3 straight
    // to 5.
    posted_.swap(posted);
    postedVersion_ = version_;
    newer_.store(true, std::memory_order_relaxed);
  }
  wake_.notify_all();
  // `posted` now holds what nobody took: let go of it outside the lock.
}

void RouteCheck::Tend() {
  if constexpr (!base::kThreadsAvailable) {
    const auto until = std::chrono::steady_clock::now() + kShareOfAPass;
    Advance([until] { return std::chrono::steady_clock::now() < until; });
  }
}

std::shared_ptr<const RouteProgress> RouteCheck::Progress() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return progress_;
}

std::optional<RouteFound> RouteCheck::Answer() const {
  const std::shared_ptr<const RouteProgress> progress = Progress();
  if (progress->version != version_) return std::nullopt;
  return progress->answer;
}

bool RouteCheck::Advance(const std::function<bool()>& goOn) {
  std::shared_ptr<const Stage> taken;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (postedVersion_ != searchedVersion_) {
      taken.swap(posted_);
      searchedVersion_ = postedVersion_;
      newer_.store(false, std::memory_order_relaxed);
    }
  }
  if (taken) {
    search_.ChangeStage(*taken);
    // Tells the new version even if the search already has its answer; the return below would
    // otherwise leave Answer at nullopt.
    Publish();
  }
  if (search_.answer()) return false;
  int passes = 0;
  search_.Run([&] {
    if (++passes % kPassesPerSnapshot == 0) Publish();
    // Relaxed order is enough for both flags: they only interrupt the search, and the stage itself
    // is handed over under the mutex.
    return !newer_.load(std::memory_order_relaxed) && !stopping_.load(std::memory_order_relaxed) &&
           (!goOn || goOn());
  });
  Publish();
  return true;
}

void RouteCheck::Publish() {
  auto progress = std::make_shared<RouteProgress>();
  progress->version = searchedVersion_;
  progress->leader = search_.LeaderRoute();
  progress->answer = search_.answer();
  std::shared_ptr<const RouteProgress> old = std::move(progress);
  // Declared after `old`, so the lock is released first and the replaced snapshot is let go
  // outside it.
  const std::lock_guard<std::mutex> lock(mutex_);
  progress_.swap(old);
}

void RouteCheck::Work() {
  while (!stopping_.load(std::memory_order_relaxed)) {
    if (Advance({})) continue;
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return stop_ || postedVersion_ != searchedVersion_; });
    if (stop_) return;
  }
}

}  // namespace sr
