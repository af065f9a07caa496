// The route finder run for the editor beside the game's passes: started on
// a copy of the stage, asked each pass whether it is done, never waited on
// by a pass. Where the build has no threads it runs at once.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "stage/route_search.h"
#include "stage/stage.h"

namespace sr {

class RouteCheck {
 public:
  explicit RouteCheck(Stage stage);
  ~RouteCheck();
  RouteCheck(const RouteCheck&) = delete;
  RouteCheck& operator=(const RouteCheck&) = delete;

  // The answer once the search is over; nullopt while it runs.
  std::optional<RouteFound> Answer();
  // The stage searched.
  const Stage& stage() const { return stage_; }

 private:
  Stage stage_;
  RouteFound found_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace sr
