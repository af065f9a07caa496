#!/usr/bin/env bash
# Launch to the first present with an empty records folder and with one of
# 1,000 session records, which the game reads beside play for the stages'
# history (record/play_history_reader.h): the median of 7 launches each. The
# record is one the game makes here: a round from the title, left to itself
# until the hero sinks into the first hole. The launches measured record
# nothing ([records] record = off), so no tidying thins the folder between
# them; the history is read all the same.
# Usage: bench/start_history.sh [GAME] [COUNT...]
#   (default: build/release/scroll-runner 0 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath "${1:-build/release/scroll-runner}")"
shift || true
counts=("$@")
((${#counts[@]})) || counts=(0 1000)
work="$(mktemp -d)"
trap 'kill "${pid:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
settings="$XDG_CONFIG_HOME/scroll-runner/settings.ini"
mkdir -p "$(dirname "$settings")"
printf '[display]\nlanguage = ja\n' >"$settings"
source tests/window/xvfb.sh
start_xvfb "$work" || { echo "start_history: Xvfb did not start" >&2; exit 1; }
records="$XDG_DATA_HOME/scroll-runner/records"

# The session the copies are made of.
"$game" >/dev/null 2>"$work/game.err" &
pid=$!
window=$(timeout 10 xdotool search --sync --name '^Scroll Runner$' | head -n1)
sleep 0.5
xdotool key --window "$window" Return
sleep 10
kill "$pid"
wait "$pid" 2>/dev/null || true
session=$(find "$records" -name '*.keys' | head -n1)
[[ -n "$session" ]] || { echo "start_history: the game left no record" >&2; exit 1; }
cp "$session" "$work/session.keys"
printf '[display]\nlanguage = ja\n[records]\nrecord = off\n' >"$settings"

now_us() { date +%s%6N; }
echo "| records | launch to first present, median of 7 | each launch |"
echo "| --- | --- | --- |"
for count in "${counts[@]}"; do
  rm -rf "$records"
  mkdir -p "$records"
  for ((i = 0; i < count; i++)); do
    cp "$work/session.keys" "$records/$(printf '20260101-%06d.keys' "$i")"
  done
  times=()
  for _ in 1 2 3 4 5 6 7; do
    rm -f "$work/frames.log"
    launch=$(now_us)
    SCROLL_RUNNER_FRAME_LOG="$work/frames.log" "$game" >/dev/null 2>"$work/game.err" &
    pid=$!
    for _ in $(seq 1200); do
      [[ -f "$work/frames.log" ]] && (($(wc -l <"$work/frames.log") >= 2)) && break
      sleep 0.01
    done
    kit=$(awk 'NR == 1 { print $5 }' "$work/frames.log")
    first=$(awk -v kit="$kit" 'NR == 2 { printf "%.0f\n", kit + $1 }' "$work/frames.log")
    times+=("$(((first - launch) / 1000))")
    sleep 1
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 4p)
  echo "| $count | $median ms | ${times[*]} |"
done
echo "(a record: $(wc -c <"$work/session.keys") bytes)"
