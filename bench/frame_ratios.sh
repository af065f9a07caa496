#!/usr/bin/env bash
# The game's frame cost against the floor: scroll-runner-floor, a bare SDL
# program that draws the same pictures from a call log of a round and does
# nothing else. Both run in turn on the same private Xvfb, in the same
# environment (no audio device), and the table gives game / floor:
#   - CPU use while playing at 1x (a 640 x 480 window on a 640 x 480 screen),
#   - CPU use while playing full screen at 1920 x 1080 and 3840 x 2160, the
#     floor with each SDL renderer that works here,
#   - launch to first present, median of RUNS launches each, in turn,
#   - key press to present: LATENCY_SECONDS of keys to each in ROUNDS
#     stretches, the floor with the software renderer (the one that draws a
#     1x window here).
# A stretch is 5 s inside a round the script saw on screen before and after
# (a round left alone lasts 8 s); each program plays ROUNDS stretches, in
# turn with the others, each in a fresh process. Ratios are against the
# cheapest floor.
# Usage: bench/frame_ratios.sh [GAME] [FLOOR]
#   (default build/release/scroll-runner and scroll-runner-floor beside it;
#   the replay tool beside the game writes the floor's call log)
# Environment: ROUNDS (5), RUNS (7), LATENCY_SECONDS (120).
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath "${1:-build/release/scroll-runner}")"
floor="$(realpath "${2:-$(dirname "$game")/scroll-runner-floor}")"
replay="$(dirname "$game")/scroll-runner-replay"
key_sender="$(dirname "$game")/scroll-runner-keys"
assets="$(dirname "$game")/assets"
rounds=${ROUNDS:-5} runs=${RUNS:-7} latency_seconds=${LATENCY_SECONDS:-120}
renderers=(software opengl)
work="$(mktemp -d)"
pid="" XVFB_PID=""
cleanup() {
  local running
  [[ -n $pid ]] && stop
  for running in $XVFB_PID; do
    kill "$running" 2>/dev/null || true
    wait "$running" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
# No sound device at all, for the floor has none: the game plays silent. (SDL's
# dummy device would still run a mixing thread, 0.3 % of a core here.)
export SDL_AUDIODRIVER=none
# Records go to the benchmark's own folder, never the user's.
export XDG_DATA_HOME="$work/data"
unset SDL_RENDER_DRIVER SCROLL_RUNNER_PACING

source tests/window/xvfb.sh
source bench/window_latency.sh

fail() {
  echo "frame_ratios: $*" >&2
  exit 1
}
for program in "$game" "$floor" "$replay" "$key_sender"; do
  [[ -x $program ]] || fail "no program at $program"
done

# A round left alone, made once: the title, Enter, and 470 passes of play.
printf '1\n1 enter\n470\n' >"$work/round.keys"
"$replay" "$work/round.keys" --calls "$work/round.calls" --assets "$assets" >/dev/null ||
  fail "the replay tool did not write the call log"

mkdir -p "$work/settings"
cat >"$work/settings/settings.ini" <<'EOF'
[display]
fullscreen = off
scaling = integer
language = ja
EOF

now_us() { date +%s%6N; }
# CPU time in nanoseconds of every thread the process has: the scheduler's
# own count, where /proc/PID/stat counts in ticks of 10 ms, a tenth of
# what a 5 s stretch at 2 % of a core uses.
cpu_ns() { cat "/proc/$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f\n", s }'; }

# Screen size W H of the running Xvfb, and the picture's place on it.
screen_w=640 screen_h=480
# The ground fills the bottom 96 of the picture's 480 rows only while a
# round is on screen; scaled by the largest whole factor, centred.
round_on_screen() {
  local factor=$((screen_w / 640 < screen_h / 480 ? screen_w / 640 : screen_h / 480))
  local x=$(((screen_w - 640 * factor) / 2)) y=$(((screen_h - 480 * factor) / 2 + 384 * factor))
  local lit
  lit=$(timeout 20 import -window root -crop "$((640 * factor))x$((96 * factor))+$x+$y" \
    "$work/shot.png" && convert "$work/shot.png" -grayscale Rec709Luma -threshold 0 \
    -format '%[fx:mean]' info:) || return 1
  awk -v lit="$lit" 'BEGIN { exit !(lit > 0.33) }'
}

# Waits (bounded) until a window named NAME exists; prints its id.
window_of() {
  # xdotool complains of windows that close while it looks: not ours.
  timeout 20 xdotool search --sync --name "$1" 2>/dev/null | head -n1
}

# Asks the program to end, and ends it when it has not within 5 s (Mesa's
# GL driver can hang in a present under a heavily loaded Xvfb).
stop() {
  kill "$pid" 2>/dev/null || true
  local tries
  for ((tries = 0; tries < 50; tries++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

# Starts a program in the background as pid: game or floor-RENDERER, with
# extra arguments; the frame log goes to LOG when given.
launch() {
  local who=$1 log=$2
  shift 2
  local command
  if [[ $who == game ]]; then
    command=("$game" --settings "$work/settings/settings.ini" "$@")
  else
    command=("$floor" "$work/round.calls" --assets "$assets" --renderer "${who#floor-}" "$@")
  fi
  XDG_CONFIG_HOME="$work/config" SCROLL_RUNNER_FRAME_LOG="$log" \
    bash -c 'echo "$EPOCHREALTIME" >"$0"; exec "$@"' "$work/launch" "${command[@]}" \
    >"$work/$who.out" 2>&1 &
  pid=$!
}

# Waits (up to 30 s) until the floor WHO has read its whole call log and plays.
await_floor_playing() {
  local tries
  for ((tries = 0; tries < 300; tries++)); do
    grep -q 'playing' "$work/$1.out" && return
    sleep 0.1
  done
}

# One stretch of play by WHO: appends the CPU use in % of one core to FILE,
# or says on stderr that the program showed no round.
stretch() {
  local who=$1 file=$2
  shift 2
  launch "$who" "" "$@"
  local window ready=false
  if [[ $who == game ]]; then
    window=$(window_of '^Scroll Runner$') || { stop; echo "frame_ratios: no game window" >&2; return; }
    # Enter starts a round from the title and does nothing in play: pressed
    # again while no round shows, in case the game was not yet reading keys.
    local tries
    for ((tries = 0; tries < 5; tries++)); do
      sleep 0.5
      xdotool key --window "$window" Return
      sleep 0.5
      round_on_screen && ready=true && break
    done
  else
    window_of '^Scroll Runner floor$' >/dev/null || {
      stop
      echo "frame_ratios: no $who window within 20 s: $(head -c 300 "$work/$who.out")" >&2
      return
    }
    await_floor_playing "$who"
    sleep 1
    round_on_screen && ready=true
  fi
  local from to from_ns to_ns cpu=""
  if $ready && from=$(now_us) && from_ns=$(cpu_ns "$pid") && sleep 5 &&
    to=$(now_us) && to_ns=$(cpu_ns "$pid") && round_on_screen; then
    cpu=$(awk -v ns="$((to_ns - from_ns))" -v us="$((to - from))" \
      'BEGIN { printf "%.2f\n", 100 * ns / 1000 / us }')
  else
    echo "frame_ratios: $who showed no round on screen for a whole stretch" >&2
  fi
  stop
  if [[ -n $cpu ]] && drew_with_asked_renderer "$who"; then echo "$cpu" >>"$file"; fi
}

# False (and says so) when the floor drew with another renderer than asked.
drew_with_asked_renderer() {
  [[ $1 == game ]] && return 0
  grep -q "the ${1#floor-} renderer draws" "$work/$1.out" && return 0
  echo "frame_ratios: the floor did not draw with the ${1#floor-} renderer:" \
    "$(cat "$work/$1.out")" >&2
  return 1
}

# CPU rows for one screen: ROUNDS stretches of each program in turn.
cpu_rows() {
  local label=$1 goal=$2
  shift 2
  local who round
  local players=(game "${renderers[@]/#/floor-}")
  for who in "${players[@]}"; do : >"$work/cpu-$who"; done
  for ((round = 1; round <= rounds; round++)); do
    for who in "${players[@]}"; do stretch "$who" "$work/cpu-$who" "$@"; done
  done
  ratio_rows "CPU while playing, $label" "% of a core" "$goal" cpu
}

# Rows for a figure kept in $work/KIND-WHO: each floor, then the game and its
# ratio against the lowest floor.
ratio_rows() {
  local what=$1 unit=$2 goal=$3 kind=$4
  local renderer best="" best_name="" value
  for renderer in "${renderers[@]}"; do
    value=$(figure "$kind" "$work/$kind-floor-$renderer")
    printf '| %s: floor, %s renderer | %s %s%s | |\n' "$what" "$renderer" "$value" "$unit" \
      "$(taken_over "$kind" "$work/$kind-floor-$renderer")"
    [[ $value == - ]] && continue
    if [[ -z $best ]] || awk -v a="$value" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$value best_name=$renderer
    fi
  done
  value=$(figure "$kind" "$work/$kind-game")
  local ratio=-
  if [[ $value != - && -n $best ]]; then
    ratio=$(awk -v a="$value" -v b="$best" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
  fi
  printf '| %s: game | %s %s%s | |\n' "$what" "$value" "$unit" \
    "$(taken_over "$kind" "$work/$kind-game")"
  printf '| %s: game / floor (%s) | **%s** | %s |\n' "$what" "${best_name:-none}" "$ratio" "$goal"
}

# CPU figures are the mean of the stretches, launch times the median.
figure() {
  if [[ ! -s $2 ]]; then
    echo -
  elif [[ $1 == cpu ]]; then
    awk '{ s += $1; n++ } END { printf "%.2f\n", s / n }' "$2"
  else
    median <"$2"
  fi
}

# How a figure was taken: over how many stretches or launches, the range.
taken_over() {
  [[ -s $2 ]] || return 0
  local what=launches
  [[ $1 == cpu ]] && what="stretches of 5 s"
  sort -g "$2" | awk -v what="$what" -v how="$([[ $1 == cpu ]] && echo mean || echo median)" \
    '{ v[NR] = $1 } END { printf ", %s of %d %s (%s to %s)", how, NR, what, v[1], v[NR] }'
}

# Launch to first present, RUNS launches of each program in turn.
launch_rows() {
  local who run players=(game "${renderers[@]/#/floor-}")
  for who in "${players[@]}"; do : >"$work/launch-$who"; done
  for ((run = 1; run <= runs; run++)); do
    for who in "${players[@]}"; do
      local log="$work/startup.log"
      rm -f "$log"
      launch "$who" "$log"
      local tries
      for ((tries = 0; tries < 200; tries++)); do
        [[ -f $log && $(grep -cv '^key' "$log") -ge 2 ]] && break
        sleep 0.05
      done
      stop
      [[ -f $log ]] || continue
      awk -v launch="$(cat "$work/launch")" '
        NR == 1 { kit = $5; next }
        $1 != "key" && $1 != "renderer" { printf "%.1f\n", (kit + $1 - launch * 1e6) / 1000; exit }' \
        "$log" >>"$work/launch-$who"
    done
  done
  ratio_rows "launch to first present" "ms" "at most 1.1" launch
}

# Key press to present, the game's and the floor's: ROUNDS stretches of keys
# to each in turn, each in a fresh process, LATENCY_SECONDS in all.
latency_ratio_rows() {
  local who round seconds=$((latency_seconds / rounds))
  for who in game floor-software; do
    : >"$work/latency-$who.send"
    : >"$work/latency-$who.stamp"
  done
  for ((round = 1; round <= rounds; round++)); do
    for who in game floor-software; do
      local log="$work/latency.log" name='^Scroll Runner$'
      rm -f "$log"
      launch "$who" "$log"
      if [[ $who != game ]]; then
        name='^Scroll Runner floor$'
        await_floor_playing "$who"
      fi
      send_keys "$key_sender" "$name" "$work" "$seconds"
      stop
      key_latency "$work" "$log" "$work/latency" || fail "$who did not see every key"
      cat "$work/latency.send" >>"$work/latency-$who.send"
      cat "$work/latency.stamp" >>"$work/latency-$who.stamp"
    done
  done
  local what="key press sent to present, p50 / p99, $rounds stretches of $seconds s"
  printf '| %s: floor, software renderer | %s over %d presses | |\n' "$what" \
    "$(p50_p99 "$work/latency-floor-software.send")" "$(wc -l <"$work/latency-floor-software.send")"
  printf '| %s: game | %s over %d presses | p99 under 20 |\n' "$what" \
    "$(p50_p99 "$work/latency-game.send")" "$(wc -l <"$work/latency-game.send")"
  printf '| key press sent to present, p99: game / floor | **%s** | |\n' \
    "$(awk -v a="$(percentile 99 "$work/latency-game.send")" \
      -v b="$(percentile 99 "$work/latency-floor-software.send")" 'BEGIN { printf "%.2f", a / b }')"
  printf '| SDL key stamp to present, p50 / p99: floor | %s | |\n' \
    "$(p50_p99 "$work/latency-floor-software.stamp")"
  printf '| SDL key stamp to present, p50 / p99: game | %s | |\n' "$(p50_p99 "$work/latency-game.stamp")"
}

echo "| what | figure | goal |"
echo "| --- | --- | --- |"

start_xvfb "$work" 640x480x24 || fail "Xvfb did not start"
screen_w=640 screen_h=480
cpu_rows "1x, 640 x 480 window" "at most 1.0"
launch_rows
latency_ratio_rows
kill "$XVFB_PID" 2>/dev/null || true
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""

for size in 1920x1080 3840x2160; do
  start_xvfb "$work" "${size}x24" || fail "Xvfb did not start at $size"
  screen_w=${size%x*} screen_h=${size#*x}
  cpu_rows "full screen at ${size/x/ x }" "at most 1.2" --fullscreen
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
done
