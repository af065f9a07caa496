#!/usr/bin/env bash
# Starts the game under a private Xvfb with a records folder full of killed
# sessions' records, and reports, for each count: launch to the first
# present (the first pass), the kit's start (just before the window opens)
# to it, and peak resident memory over the first five seconds, while the
# tidying goes on beside play.
# Usage: bench/start_partials.sh [GAME] [COUNT...]
#   (default: build/release/scroll-runner 10000 100000)
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath "${1:-build/release/scroll-runner}")"
shift || true
counts=("$@")
((${#counts[@]})) || counts=(10000 100000)
work="$(mktemp -d)"
trap 'kill "${pid:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_CONFIG_HOME/scroll-runner"
printf '[display]\nlanguage = ja\n' >"$XDG_CONFIG_HOME/scroll-runner/settings.ini"
source tests/window/xvfb.sh
start_xvfb "$work" || { echo "start_partials: Xvfb did not start" >&2; exit 1; }
records="$XDG_DATA_HOME/scroll-runner/records"

now_us() { date +%s%6N; }
echo "| partials | launch to first pass | kit start to first pass | peak memory |"
echo "| --- | --- | --- | --- |"
for count in "${counts[@]}"; do
  rm -rf "$records" "$work/frames.log"
  mkdir -p "$records"
  # A killed session's record: its header and thirty passes.
  (cd "$records" && seq -f '20260101-%06g.keys.partial' "$count" |
    xargs -n 1000 sh -c 'for f; do printf "# scroll-runner record 1\n30\n" >"$f"; done' _)
  launch=$(now_us)
  SCROLL_RUNNER_FRAME_LOG="$work/frames.log" "$game" >/dev/null 2>"$work/game.err" &
  pid=$!
  for _ in $(seq 1200); do
    [[ -f "$work/frames.log" ]] && (($(wc -l <"$work/frames.log") >= 2)) && break
    sleep 0.05
  done
  kit=$(awk 'NR == 1 { print $5 }' "$work/frames.log")
  first=$(awk -v kit="$kit" 'NR == 2 { printf "%.0f\n", kit + $1 }' "$work/frames.log")
  sleep 5
  peak_kb=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v n="$count" -v l="$launch" -v k="$kit" -v f="$first" -v p="$peak_kb" 'BEGIN {
    printf "| %d | %.0f ms | %.0f ms | %.1f MB |\n", n, (f - l) / 1000, (f - k) / 1000, p / 1024
  }'
done
