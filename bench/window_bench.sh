#!/usr/bin/env bash
# The game in a real window under a private Xvfb: passes per second over 10 s
# of play, the 99th percentile of the interval between presents, CPU use,
# time from launch to the first present, and peak resident memory; then a
# minute of key presses for the time from a key to the picture that shows it,
# and launches with and without a settings file (bench/window_latency.sh).
#
# The 10 s are two stretches of 5 s, each in a fresh round: a round left to
# itself lasts 8 s (480 passes) before the hero sinks into the first hole.
# A screenshot before and after each stretch checks that a round is on
# screen, so no figure is taken from the menu or the game-over screen.
# Usage: bench/window_bench.sh [GAME]   (default: build/release/scroll-runner)
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath "${1:-build/release/scroll-runner}")"
work="$(mktemp -d)"
trap 'kill "${pid:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
# Settings and records stay in the benchmark's own folder, never the user's;
# a settings file skips the language question of a first start.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_CONFIG_HOME/scroll-runner"
printf '[display]\nlanguage = ja\n' >"$XDG_CONFIG_HOME/scroll-runner/settings.ini"

source tests/window/xvfb.sh
start_xvfb "$work" || { echo "window_bench: Xvfb did not start" >&2; exit 1; }

# The opt-in frame log: one line per pass, when its picture is first shown.
SCROLL_RUNNER_FRAME_LOG="$work/frames.log" bash -c \
  'date +%s%6N >"$0/launch"; exec "$1"' "$work" "$game" >/dev/null 2>&1 &
pid=$!
window=$(timeout 10 xdotool search --sync --name '^Scroll Runner$' | head -n1)
sleep 0.5

now_us() { date +%s%6N; }
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# The ground fills the bottom 96 rows only while a round is on screen.
round_on_screen() {
  import -window root "$work/shot.png"
  local lit
  lit=$(convert "$work/shot.png" -crop 640x96+0+384 +repage txt:- |
    grep -v '^#' | grep -vc '#000000' || true)
  ((lit > 20000))
}
wait_for_round_end() {
  for _ in $(seq 100); do
    round_on_screen || return 0
    sleep 0.1
  done
  echo "window_bench: the round did not end" >&2
  exit 1
}

cpu_ticks=0
: >"$work/stretches"
for round in 1 2; do
  if ((round == 1)); then
    xdotool key --window "$window" Return  # menu -> round
  else
    wait_for_round_end
    xdotool key --window "$window" Return Return  # game over -> menu -> round
  fi
  sleep 0.5
  # Enter does nothing in play: pressed again while no round shows, in case
  # the game was not yet reading keys when the first came.
  for _ in 1 2 3 4; do
    round_on_screen && break
    xdotool key --window "$window" Return
    sleep 0.5
  done
  round_on_screen ||
    { echo "window_bench: no round on screen before stretch $round" >&2; exit 1; }
  from=$(now_us) from_ticks=$(ticks)
  sleep 5
  to=$(now_us) to_ticks=$(ticks)
  round_on_screen ||
    { echo "window_bench: no round on screen after stretch $round" >&2; exit 1; }
  cpu_ticks=$((cpu_ticks + to_ticks - from_ticks))
  echo "$from $to" >>"$work/stretches"
done
peak_kb=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
kill "$pid"; wait "$pid" 2>/dev/null || true

hz=$(getconf CLK_TCK)
launch_us=$(cat "$work/launch")
kit_start_us=$(awk 'NR == 1 { print $5 }' "$work/frames.log")
# Presents inside the stretches, and the intervals between presents of the
# same stretch, in milliseconds.
awk -v kit="$kit_start_us" '
  FNR == NR { from[NR] = $1; to[NR] = $2; stretches = NR; next }
  FNR == 1 || $1 == "key" || $1 == "renderer" { next }
  {
    t = kit + $1
    for (s = 1; s <= stretches; s++) {
      if (t < from[s] || t > to[s]) continue
      if (s == current) print "gap", (t - last) / 1000.0
      print "present"
      current = s; last = t
    }
  }' "$work/stretches" "$work/frames.log" >"$work/inside"
seconds=$(awk '{ total += ($2 - $1) / 1e6 } END { print total }' "$work/stretches")
presents=$(grep -c '^present' "$work/inside")
grep '^gap' "$work/inside" | cut -d' ' -f2 | sort -g >"$work/gaps"
gaps=$(wc -l <"$work/gaps")
p99=$(sed -n "$(((gaps * 99 + 50) / 100))p" "$work/gaps")
first_us=$(awk -v kit="$kit_start_us" 'NR == 2 { printf "%.0f\n", kit + $1 }' "$work/frames.log")

awk -v seconds="$seconds" -v presents="$presents" -v p99="$p99" -v cpu_ticks="$cpu_ticks" \
    -v hz="$hz" -v first="$first_us" -v launch="$launch_us" -v peak_kb="$peak_kb" 'BEGIN {
  printf "| passes per second over %.1f s of play | %.2f | 60 +- 0.3 |\n",
    seconds, presents / seconds
  printf "| 99th percentile interval between presents | %.2f ms | under 18 ms |\n", p99
  printf "| CPU use while playing | %.1f %% of one core | under 10 %% |\n",
    100 * cpu_ticks / hz / seconds
  printf "| launch to first present | %.0f ms | under 150 ms |\n", (first - launch) / 1000
  printf "| peak resident memory | %.1f MB | under 64 MB |\n", peak_kb / 1024
}'

source bench/window_latency.sh
latency_rows "$game" "$work"
startup_rows "$game" "$work"
