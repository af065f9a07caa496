#include "game/route_check.h"

#include <utility>

#include "base/threads.h"

namespace sr {

RouteCheck::RouteCheck(Stage stage) : stage_(std::move(stage)) {
  const auto search = [this] {
    found_ = FindRoute(stage_, {});
    done_.store(true, std::memory_order_release);
  };
  if constexpr (base::kThreadsAvailable) {
    thread_ = std::thread(search);
  } else {
    search();
  }
}

// A search is bounded by the stage's length: leaving the editor while one
// runs waits for its end.
RouteCheck::~RouteCheck() {
  if (thread_.joinable()) thread_.join();
}

std::optional<RouteFound> RouteCheck::Answer() {
  if (!done_.load(std::memory_order_acquire)) return std::nullopt;
  return found_;
}

}  // namespace sr
