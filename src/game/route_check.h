// The route finder at work beside the editor's passes on the stage as it
// stands: told of every edit, it searches on from the first change
// (stage/resumable_route_search.h) on a thread of its own, and says what it
// knows through a snapshot a pass takes in the time of a pointer swap. No
// pass ever waits for a search; where the build has no threads, each editor
// pass lends it a few milliseconds instead.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "stage/resumable_route_search.h"
#include "stage/route_search.h"
#include "stage/stage.h"

namespace sr {

// What the finder knows about one version of the stage.
struct RouteProgress {
  std::uint64_t version = 0;  // as Follow counts the stage's changes
  // The keys to the farthest state known: the winning route once found.
  std::vector<RouteChoice> leader;
  // Once the search of that version is over.
  std::optional<RouteFound> answer;
};

class RouteCheck {
 public:
  explicit RouteCheck(const Stage& stage, RouteSearchOptions options = {});
  ~RouteCheck();  // stops the search within one of its passes
  RouteCheck(const RouteCheck&) = delete;
  RouteCheck& operator=(const RouteCheck&) = delete;

  // The stage as it stands: when its rules or length changed since the last
  // call, the search goes on from the first change. A cheap comparison
  // when nothing changed.
  void Follow(const Stage& stage);
  // Called once per editor pass: without threads, the search's share of it.
  void Tend();

  // The latest snapshot, perhaps of an earlier version than the last
  // followed while the search takes up an edit.
  std::shared_ptr<const RouteProgress> Progress() const;
  // The answer about the stage as last followed; nullopt while searching.
  std::optional<RouteFound> Answer() const;
  std::uint64_t version() const { return version_; }

 private:
  // The search's side: takes up a posted stage, searches on while nothing
  // newer is posted and `goOn` lets it; false when there is nothing to do.
  bool Advance(const std::function<bool()>& goOn);
  void Publish();
  void Work();

  // The pass's side.
  Stage followed_;
  std::uint64_t version_ = 0;

  // Shared, under mutex_: every hold of it is a pointer swap.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::shared_ptr<const Stage> posted_;
  std::uint64_t postedVersion_ = 0;
  bool stop_ = false;
  std::shared_ptr<const RouteProgress> progress_;
  std::atomic<bool> newer_{false};
  std::atomic<bool> stopping_{false};

  // The search's own.
  ResumableRouteSearch search_;
  std::uint64_t searchedVersion_ = 0;
  std::thread thread_;
};

}  // namespace sr
