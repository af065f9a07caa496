#!/usr/bin/env bash
# The game in a real window under a private Xvfb: passes per second over 10 s
# of play, the 99th percentile of the interval between presents, CPU use,
# time from launch to the first present, and peak resident memory.
# Usage: bench/window_bench.sh [GAME]   (default: build/release/scroll-runner)
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath "${1:-build/release/scroll-runner}")"
work="$(mktemp -d)"
trap 'kill "${pid:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

exec 7>"$work/display"
Xvfb -displayfd 7 -screen 0 640x480x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"

# The opt-in frame log: one line per present.
SCROLL_RUNNER_FRAME_LOG="$work/frames.log" bash -c \
  'date +%s%6N >"$0/launch"; exec "$1"' "$work" "$game" >/dev/null 2>&1 &
pid=$!
window=$(timeout 10 xdotool search --sync --name '^Scroll Runner$' | head -n1)
sleep 0.5
xdotool key --window "$window" Return  # into play

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
start_ticks=$(ticks)
start_us=$(date +%s%6N)
# Ten seconds of play; after a lost round, Enter twice goes back into play.
for _ in 1 2 3 4 5; do
  sleep 2
  xdotool key --window "$window" Return Return 2>/dev/null || true
done
end_ticks=$(ticks)
end_us=$(date +%s%6N)
peak_kb=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
kill "$pid"; wait "$pid" 2>/dev/null || true

hz=$(getconf CLK_TCK)
launch_us=$(cat "$work/launch")
kit_start_us=$(awk 'NR == 1 { print $5 }' "$work/frames.log")
awk -v from="$start_us" -v to="$end_us" -v kit="$kit_start_us" -v launch="$launch_us" \
    -v cpu_ticks="$((end_ticks - start_ticks))" -v hz="$hz" -v peak_kb="$peak_kb" '
  NR == 1 { next }
  NR == 2 { first = kit + $1 }
  {
    t = kit + $1
    if (t >= from && t <= to) {
      if (n > 0) gaps[n] = (t - last) / 1000.0
      last = t; n++
    }
  }
  END {
    seconds = (to - from) / 1e6
    m = n - 1
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (gaps[j] < gaps[i]) { g = gaps[i]; gaps[i] = gaps[j]; gaps[j] = g }
    p99 = gaps[int(m * 0.99 + 0.5)]
    printf "| passes per second over %.1f s of play | %.2f | 60 +- 0.3 |\n", seconds, n / seconds
    printf "| 99th percentile interval between presents | %.2f ms | under 18 ms |\n", p99
    printf "| CPU use while playing | %.1f %% of one core | under 10 %% |\n", 100 * cpu_ticks / hz / seconds
    printf "| launch to first present | %.0f ms | under 150 ms |\n", (first - launch) / 1000
    printf "| peak resident memory | %.1f MB | under 64 MB |\n", peak_kb / 1024
  }' "$work/frames.log"
