// Which renderer a window that can have either draws with: at each size it
// shows, the GPU renderer and SDL's software one each draw a stretch of
// passes, and the one that cost the process less CPU keeps the window. A GPU
// renderer whose vsync proved real shows every pass whole, so software must
// cost clearly less to win against it. What a size found is kept: coming
// back to it switches at once, without another trial.
#pragma once

#include <map>
#include <optional>
#include <utility>

namespace kit {

enum class Drawer { Gpu, Software };

// Software wins against a GPU renderer whose vsync proved real only below
// this share of its cost.
inline constexpr double kVsyncWorth = 0.8;

struct DrawerCost {
  Drawer drawer = Drawer::Gpu;
  double ms = 0;  // CPU a pass, mean over a stretch
  bool vsyncReal = false;
};

struct TrialVerdict {
  DrawerCost chosen;
  DrawerCost other;
};

class RendererTrial {
 public:
  struct Step {
    std::optional<Drawer> switchTo;       // what the window draws with next
    std::optional<TrialVerdict> verdict;  // once both were tried at this size
  };

  // A stretch of passes at a size of width x height cost this.
  Step Measured(int width, int height, const DrawerCost& cost);
  // The other renderer could not be made: the size keeps the one it has.
  void Unavailable(int width, int height, Drawer kept);

 private:
  using Size = std::pair<int, int>;
  std::map<Size, Drawer> found_;
  std::optional<std::pair<Size, DrawerCost>> first_;  // tried, the other still to try
};

}  // namespace kit
