# The window benchmarks' input figures, sourced by bench/window_bench.sh and
# bench/frame_ratios.sh once their Xvfb runs (DISPLAY set). The row functions
# start the game themselves, in the variable pid so that the caller's exit
# trap stops it, and print table rows.
#
# All read the opt-in frame log: a header with the kit's start in wall-clock
# microseconds, one line per pass shown, and "key US PRESENT down|up" when SDL
# took in a key and which present first showed a pass that read it.

# Median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Percentile P (1 to 100) of the numbers in FILE, nearest rank.
percentile() { sort -g "$2" | awk -v p="$1" '{ v[NR] = $1 } END { print v[int((NR * p + 99) / 100)] }'; }

# Keys for SECONDS at random moments, 100 to 400 ms apart (never in step
# with the passes), to the window named NAME (an xdotool search pattern):
# Left, Right and Space, and Return twice every few seconds, which starts a
# fresh round from the menu or the game-over screen and does nothing in play.
# SENDER (scroll-runner-keys) hands them to the X server and writes when each
# press went to WORK/sent.
send_keys() {
  local sender=$1 name=$2 work=$3 seconds=$4
  local window
  window=$(timeout 10 xdotool search --sync --name "$name" | head -n1)
  sleep 0.5
  mkfifo "$work/keys"
  rm -f "$work/sent"
  "$sender" "$window" "$work/sent" <"$work/keys" &
  local sending=$!
  exec 3>"$work/keys"
  press() { printf '%s\n' "$1" >&3; }
  # The first two presses start play: the figures count from the third.
  press Return
  sleep 0.5
  press Right
  sleep 0.5

  local keys=(Left Right space) until=$((SECONDS + seconds)) next_round=$((SECONDS + 4))
  while ((SECONDS < until)); do
    if ((SECONDS >= next_round)); then
      press Return
      sleep "0.$((RANDOM % 300 + 100))"
      press Return
      next_round=$((SECONDS + 4))
    else
      press "${keys[RANDOM % 3]}"
    fi
    sleep "0.$((RANDOM % 300 + 100))"
  done
  # The log reaches its file once a second.
  sleep 1.5
  exec 3>&-
  wait "$sending" || true
  rm -f "$work/keys"
}

# Two figures per key press, from WORK/sent and the frame log LOG: OUT.stamp
# gets the time from SDL's stamp on each key event to the present, OUT.send
# the time from the moment the press went to the X server to the present.
# SDL stamps a key when the program next reads its events, which is after
# the pacing sleep, so the first figure is the program's own work; the
# second adds the wait for the next pass, and is what a player feels.
key_latency() {
  local work=$1 log=$2 out=$3
  awk -v warmup=2 -v stamp="$out.stamp" -v send="$out.send" '
    FNR == NR { sent[++sends] = $1 * 1e6; next }
    FNR == 1 { kit = $5; next }
    $1 == "key" { at[++keys] = $2; shows[keys] = $3; down[keys] = $4 == "down"; next }
    $1 == "renderer" { next }
    { present[++presents] = $1 }
    END {
      printf "" >stamp
      printf "" >send
      for (k = 1; k <= keys; k++) {
        if (down[k]) ++downs
        if (downs <= warmup || !(shows[k] in present)) continue
        print (present[shows[k]] - at[k]) / 1000 >stamp
        if (down[k]) print (kit + present[shows[k]] - sent[downs]) / 1000 >send
      }
      if (downs != sends) {
        printf "window_latency: %d presses sent, %d seen\n", sends, downs >"/dev/stderr"
        exit 1
      }
    }' "$work/sent" "$log"
}

# p50 / p99 of the numbers in FILE, in ms.
p50_p99() { printf '%.2f / %.2f ms' "$(percentile 50 "$1")" "$(percentile 99 "$1")"; }

# The game's latency rows: a minute of keys, timed pacing, as on a display
# without usable vsync.
latency_rows() {
  local game=$1 work=$2 seconds=${3:-60}
  local log="$work/latency.log"
  SCROLL_RUNNER_PACING=timed SCROLL_RUNNER_FRAME_LOG="$log" "$game" >/dev/null 2>&1 &
  pid=$!
  send_keys "$(dirname "$game")/scroll-runner-keys" '^Scroll Runner$' "$work" "$seconds"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  key_latency "$work" "$log" "$work/latency"
  printf '| key event (SDL stamp) to present, p50 / p99 over %d key events | %s | |\n' \
    "$(wc -l <"$work/latency.stamp")" "$(p50_p99 "$work/latency.stamp")"
  printf '| key press sent to present, p50 / p99 over %d presses in %d s, timed pacing | %s | p99 under 20 ms |\n' \
    "$(wc -l <"$work/latency.send")" "$seconds" "$(p50_p99 "$work/latency.send")"
}

# Launch to first present, the median of RUNS launches each way, taken in
# turn: with a settings file of the player's own and a gamecontrollerdb.txt
# beside it, and with none (a first start, which writes the default file).
# Virtual pads exist only inside the process that makes them, so no pad can
# be plugged into the game from here.
startup_rows() {
  local game=$1 work=$2 runs=${3:-7}
  local mine="$work/own-settings"
  mkdir -p "$mine"
  cat >"$mine/settings.ini" <<'EOF'
[keys]
left = A, Left
right = D, Right
jump = Space, W
pause = Escape, P

[gamepad]
jump = a, x
stick_dead_zone = 9000
EOF
  local platform line
  for platform in Linux Windows "Mac OS X"; do
    for line in $(seq 40); do
      printf '03000000%04x0000%04x000011010000,Pad %d,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,leftx:a0,lefty:a1,platform:%s,\n' \
        "$line" "$line" "$line" "$platform"
    done
  done >"$mine/gamecontrollerdb.txt"

  local run way
  for ((run = 1; run <= runs; run++)); do
    for way in mine none; do
      local log="$work/startup-$way-$run.log"
      local args=()
      [[ $way == mine ]] && args=(--settings "$mine/settings.ini")
      XDG_CONFIG_HOME="$work/startup-config-$run" SCROLL_RUNNER_FRAME_LOG="$log" \
        bash -c 'echo "$EPOCHREALTIME" >"$0"; exec "$@"' "$log.launch" "$game" "${args[@]}" \
        >"$log.out" 2>&1 &
      pid=$!
      local tries
      for ((tries = 0; tries < 200; tries++)); do
        [[ -f $log && $(wc -l <"$log") -ge 2 ]] && break
        sleep 0.05
      done
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      awk -v launch="$(cat "$log.launch")" 'NR == 1 { kit = $5 } NR == 2 && $1 != "key" {
        printf "%.1f\n", (kit + $1 - launch * 1e6) / 1000 }' "$log" >>"$work/startup-$way"
    done
  done
  printf '| launch to first present, own settings file and gamecontrollerdb.txt / none, median of %d | %.0f / %.0f ms | under 150 ms |\n' \
    "$runs" "$(median <"$work/startup-mine")" "$(median <"$work/startup-none")"
}
