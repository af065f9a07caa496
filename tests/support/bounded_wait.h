// Polls a condition another thread makes true, with a bound far beyond what
// it takes on a busy machine: the outcome never rests on a sleep.
#pragma once

#include <chrono>
#include <thread>

namespace sr::testing {

template <typename Condition>
bool EventuallyTrue(Condition condition) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace sr::testing
