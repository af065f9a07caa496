#!/usr/bin/env bash
# Binding a key by pressing it, in a real window: options, controls, the jump
# row, Enter, then Z. settings.ini has jump = Z at once; back on the title a
# round starts, and Z held makes the hero jump. The session's record holds
# those passes as space, the game key jump stands for, and verifies.
source "$(dirname "$0")/lib.sh"
start_x
settings="$WORK/config/scroll-runner/settings.ini"

title_shown() { (($(count_colour "$1" 112x16+250+200 FFFF00) > 100)); }
options_shown() { (($(count_colour "$1" 120x16+160+112 FFFF00) > 30)); }
# The controls list: the jump row (y 172) lit in the keys column (x 208).
jump_row_lit() { (($(count_colour "$1" 200x16+184+172 FFFF00) > 30)); }
# While the screen waits, its question is yellow at y 400; once bound, that
# line is white.
waiting() { jump_row_lit "$1" && (($(count_colour "$1" 640x16+0+400 FFFF00) > 100)); }
bound() {
  jump_row_lit "$1" && (($(count_colour "$1" 640x16+0+400 FFFF00) == 0)) &&
    (($(count_colour "$1" 640x16+0+400 FFFFFF) > 30))
}
round_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
# The hero's skin colour is in no other picture of the stage; standing, its
# top is at y 352, so any of it above that is a hero in the air.
in_the_air() { round_shown "$1" && (($(count_colour "$1" 96x352+0+0 FBD7B6) > 20)); }

start_game # the first start's question answered: Japanese, the default file
"$X_TOOL" focus "$WINDOW"
grep -qxF "jump = Space" "$settings" || fail "the default file does not bind Space: $(cat "$settings")"
await_shot title "no title menu" title_shown
key Tab
await_shot options "Tab did not open the options" options_shown
for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do key Down; done # to Controls
key Return
for _ in 1 2 3 4; do key Down; done
await_shot controls "the jump row of the controls is not lit" jump_row_lit
key Return
await_shot waiting "Enter on the jump row does not wait for a key" waiting
key z
await_shot bound "Z did not bind the jump" bound
for _ in $(seq 300); do # up to 30 s: a busy machine saves late
  grep -qxF "jump = Z" "$settings" && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before jump = Z was saved"
  sleep 0.1
done
keys_jump=$(awk '/^\[/ { section = $0 } section == "[keys]" && /^jump = /' "$settings")
[[ "$keys_jump" == "jump = Z" ]] || fail "[keys] binds the jump as '$keys_jump': $(cat "$settings")"

key Escape Escape
await_shot title-again "Esc twice did not go back to the title" title_shown
key Return
await_shot round "Enter did not start a round" round_shown
xdotool keydown z
jumped=1
shot_until jumping in_the_air || jumped=0
xdotool keyup z
((jumped)) || fail "Z held did not make the hero jump"
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"

the_record
record=$RECORD
grep -q '^[0-9]* .*space' "$record" || fail "no pass with the jump held in the record: $(cat "$record")"
verdict=$("$REPLAY" "$record" --verify) || fail "--verify refused the record: $verdict"
[[ "$verdict" =~ ^"$record: "[0-9]+" passes, "[0-9]+" checks, result "(none|over\ [0-9]+)$ ]] ||
  fail "--verify said: $verdict"
echo "rebind window test passed"
