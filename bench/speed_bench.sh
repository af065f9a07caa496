#!/usr/bin/env bash
# The game slowed down ([assist] speed) in a real window under a private
# Xvfb: for each speed, passes per second over 5 s of a round and the 99th
# percentile of the interval between presents, from the opt-in frame log
# (one line per pass, when its picture is first shown).
# Usage: bench/speed_bench.sh [GAME] [SPEED...]
#        (default: build/release/scroll-runner, speeds 70 and 50)
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath "${1:-build/release/scroll-runner}")"
shift || true
(($# > 0)) || set -- 70 50
speeds=("$@")
work="$(mktemp -d)"
trap 'kill "${pid:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

source tests/window/xvfb.sh
start_xvfb "$work" || { echo "speed_bench: Xvfb did not start" >&2; exit 1; }

now_us() { date +%s%6N; }
# The ground fills the bottom 96 rows only while a round is on screen.
round_on_screen() {
  import -window root "$work/shot.png"
  local lit
  lit=$(convert "$work/shot.png" -crop 640x96+0+384 +repage txt:- |
    grep -v '^#' | grep -vc '#000000' || true)
  ((lit > 20000))
}

echo "| speed | passes per second over 5 s of play | expected | 99th percentile interval | expected period |"
echo "| --- | --- | --- | --- | --- |"
for speed in "${speeds[@]}"; do
  printf '[assist]\nspeed = %s\n' "$speed" >"$work/settings.ini"
  rm -f "$work/frames.log"
  SCROLL_RUNNER_FRAME_LOG="$work/frames.log" XDG_DATA_HOME="$work/data" \
    "$game" --settings "$work/settings.ini" --no-record >/dev/null 2>&1 &
  pid=$!
  window=$(timeout 10 xdotool search --sync --name '^Scroll Runner$' | head -n1)
  sleep 0.5
  xdotool key --window "$window" Return  # menu -> round
  sleep 0.5
  round_on_screen || { echo "speed_bench: no round on screen at $speed %" >&2; exit 1; }
  from=$(now_us)
  sleep 5
  to=$(now_us)
  round_on_screen || { echo "speed_bench: the round ended within 5 s at $speed %" >&2; exit 1; }
  kill "$pid"; wait "$pid" 2>/dev/null || true
  kit_start_us=$(awk 'NR == 1 { print $5 }' "$work/frames.log")
  awk -v kit="$kit_start_us" -v from="$from" -v to="$to" '
    FNR == 1 || $1 == "key" || $1 == "renderer" { next }
    { t = kit + $1; if (t < from || t > to) next
      if (seen) print "gap", (t - last) / 1000.0
      print "present"; seen = 1; last = t }' "$work/frames.log" >"$work/inside"
  presents=$(grep -c '^present' "$work/inside")
  grep '^gap' "$work/inside" | cut -d' ' -f2 | sort -g >"$work/gaps"
  gaps=$(wc -l <"$work/gaps")
  p99=$(sed -n "$(((gaps * 99 + 50) / 100))p" "$work/gaps")
  awk -v speed="$speed" -v presents="$presents" -v from="$from" -v to="$to" -v p99="$p99" 'BEGIN {
    rate = 60 * speed / 100
    printf "| %d %% | %.2f | %d | %.2f ms | %.2f ms |\n",
      speed, presents / ((to - from) / 1e6), rate, p99, 1000 / rate
  }'
done
