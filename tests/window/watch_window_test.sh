#!/usr/bin/env bash
# Watching a record in the window: the winning example at four times the
# speed reaches GAME CLEAR with the very picture the replay tool draws, and
# ends by itself; P pauses and resumes a watch, and Esc stops it. A watch
# writes no record and no settings.
source "$(dirname "$0")/lib.sh"
start_x

# The winning example as a record: a check line this build disagrees with, the
# keys up to GAME CLEAR, a few seconds on it, and Enter.
record="$WORK/win-record.keys"
{
  echo "# scroll-runner record 1"
  echo "# check 1 0000000000000000"
  head -n -1 "$(dirname "$0")/../../examples/win.keys"
  echo "900"
  echo "1 enter"
} >"$record"
passes=$(awk '!/^#/ && NF { n += $1 } END { print n }' "$record")
"$REPLAY" "$record" --shot "$((passes - 1)):$WORK/replay-clear.png" ||
  fail "the replay tool could not draw GAME CLEAR"

same_as_replay() {
  local differ
  differ=$(compare -metric AE "$WORK/$1.png" "$WORK/replay-clear.png" null: 2>&1 || true)
  [[ "${differ%% *}" == 0 ]]
}

GAME_ARGS=(--watch "$record" --speed 4)
start_game
# About ten seconds of play at this speed; a loaded machine may take longer.
for ((tries = 0; tries < 300; tries++)); do
  shot clear
  same_as_replay clear && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the watch ended before GAME CLEAR was on screen"
  sleep 0.2
done
same_as_replay clear || fail "GAME CLEAR as the replay tool draws it never showed"
wait_exit
[[ "$STATUS" == 0 ]] || fail "the watch ended with status $STATUS"
warning="$record: check at pass 1 differs; watching on"
(($(grep -cF "$warning" "$WORK/game.err") == 1)) ||
  fail "expected one line \"$warning\", stderr was: $(cat "$WORK/game.err")"

# P pauses: the picture holds, with the pause menu; P again goes on; Esc stops.
GAME_ARGS=(--watch "$record")
start_game
ground_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
await_shot round "no round on screen while watching" ground_shown
still_with_menu() {
  sleep 0.3
  shot "$1-later"
  compare -metric AE "$WORK/$1.png" "$WORK/$1-later.png" null: 2>/dev/null &&
    (($(count_colour "$1" 40x16+300+136 FFFFFF) > 20))
}
key p
await_shot paused "P did not pause the watch" still_with_menu
moving() {
  sleep 0.3
  shot "$1-later"
  ! compare -metric AE "$WORK/$1.png" "$WORK/$1-later.png" null: 2>/dev/null
}
key p
await_shot resumed "P did not resume the watch" moving
key Escape
wait_exit
[[ "$STATUS" == 0 ]] || fail "Esc ended the watch with status $STATUS"

[[ ! -e "$WORK/data/scroll-runner" ]] || fail "a watch wrote under $WORK/data: $(ls -R "$WORK/data")"
[[ ! -e "$WORK/config/scroll-runner/settings.ini" ]] || fail "a watch wrote the settings file"
echo "watch window test passed"
