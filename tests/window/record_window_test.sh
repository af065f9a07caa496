#!/usr/bin/env bash
# A session played with real key events leaves a record under XDG_DATA_HOME
# that scroll-runner-replay --verify accepts.
source "$(dirname "$0")/lib.sh"
start_x
start_game
key Return
ground_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
await_shot round "no round on screen after Enter" ground_shown
xdotool keydown --window "$WINDOW" Right
sleep 0.6
key space
sleep 0.4
xdotool keyup --window "$WINDOW" Right
key space Left
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"

folder="$WORK/data/scroll-runner/records"
shopt -s nullglob
records=("$folder"/*.keys)
partials=("$folder"/*.partial)
((${#records[@]} == 1)) || fail "expected one record in $folder, found ${#records[@]}"
((${#partials[@]} == 0)) || fail "a .partial record was left: ${partials[*]}"
record=${records[0]}
[[ "$(basename "$record")" =~ ^[0-9]{8}-[0-9]{6}\.keys$ ]] || fail "record named $record"
grep -q '^[0-9]* right' "$record" || fail "no pass with Right held in the record"
grep -q '^[0-9]* .*space' "$record" || fail "no pass with Space held in the record"
verdict=$("$REPLAY" "$record" --verify) || fail "--verify refused the record: $verdict"
[[ "$verdict" =~ ^"$record: "[0-9]+" passes, "[0-9]+" checks, result "(none|over\ [0-9]+)$ ]] ||
  fail "--verify said: $verdict"
echo "record window test passed"
