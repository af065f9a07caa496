// What the window's renderer costs: the process's CPU time over the passes
// shown after each choice of renderer, size or pacing, for the frame log's
// one line on the renderer.
#pragma once

#include <optional>

namespace kit {

// The CPU time the process has used, every thread of it, in seconds.
double ProcessCpuSeconds();

class RendererCost {
 public:
  static constexpr int kPasses = 60;

  // A new choice: measures afresh from now.
  void Restart(double cpuSeconds);
  // One more pass shown. Once kPasses have been, their mean CPU time a pass
  // in milliseconds, then nothing until the next Restart.
  std::optional<double> Shown(double cpuSeconds);
  bool Measuring() const { return passes_ >= 0; }

 private:
  int passes_ = -1;  // -1: nothing being measured
  double from_ = 0;
};

}  // namespace kit
