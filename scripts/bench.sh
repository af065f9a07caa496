#!/usr/bin/env bash
# Installs what is missing, builds the optimised tree, and runs every
# benchmark: Google Benchmark for the code, then the game in a real window,
# then the game against the floor (a bare SDL program drawing the same).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"
build/bench/bench/scroll-runner-bench
bench/window_bench.sh build/bench/scroll-runner
bench/speed_bench.sh build/bench/scroll-runner
bench/frame_ratios.sh build/bench/scroll-runner
