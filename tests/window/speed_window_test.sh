#!/usr/bin/env bash
# A session played at 50 % game speed, with real key events: its record says
# so right after its "# recorded" line, and scroll-runner-replay --verify
# accepts it as any other record.
source "$(dirname "$0")/lib.sh"
start_x

printf '[assist]\nspeed = 50\n' >"$WORK/settings.ini"
GAME_ARGS=(--settings "$WORK/settings.ini")
start_game
key Return
ground_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
await_shot round "no round on screen after Enter" ground_shown
xdotool keydown --window "$WINDOW" Right
sleep 0.6
key space
sleep 0.4
xdotool keyup --window "$WINDOW" Right
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"

the_record
[[ "$(sed -n 3p "$RECORD")" == "# assist speed 50" ]] ||
  fail "the record's third line is '$(sed -n 3p "$RECORD")', not '# assist speed 50'"
(($(grep -c '^# assist speed' "$RECORD") == 1)) || fail "more than one speed line: $(cat "$RECORD")"
grep -q '^[0-9]* right' "$RECORD" || fail "no pass with Right held in the record"
verdict=$("$REPLAY" "$RECORD" --verify) || fail "--verify refused the record: $verdict"
[[ "$verdict" =~ ^"$RECORD: "[0-9]+" passes, "[0-9]+" checks, result "(none|over\ [0-9]+)$ ]] ||
  fail "--verify said: $verdict"
grep -q 'speed' "$WORK/game.err" && fail "the game complained: $(cat "$WORK/game.err")"
echo "speed window test passed"
