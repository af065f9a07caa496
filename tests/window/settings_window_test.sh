#!/usr/bin/env bash
# The player's own keys and the pause, in the real window: jump bound to Z
# jumps and Space no longer does; Esc pauses (the picture holds, with its
# label) and resumes; Backspace in the pause goes back to the title menu.
source "$(dirname "$0")/lib.sh"
start_x

printf '[keys]\njump = Z\n' >"$WORK/settings.ini"
GAME_ARGS=(--settings "$WORK/settings.ini")

# The hero stands at x 40 on the ground at y 352; nothing else is drawn
# in the air above it at the start of a round.
in_the_air() { (($(count_lit "$1" 96x150+0+200) > 100)); }
on_the_ground() { ! in_the_air "$1"; }
round_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
pause_label() { (($(count_colour "$1" 56x24+292+8 FFFFFF) > 40)); }
menu_shown() { (($(count_colour "$1" 112x16+250+200 FFFF00) > 50)); }
same_shots() { cmp -s "$WORK/$1.png" "$WORK/$2.png"; }

start_game
"$X_TOOL" focus "$WINDOW"
tap Return
await_shot round "Enter did not start a round" round_shown

xdotool keydown space
sleep 0.5
shot space
xdotool keyup space
on_the_ground space || fail "Space still jumps with jump bound to Z"
xdotool keydown z
await_shot z "Z did not jump" in_the_air
xdotool keyup z

tap Escape
await_shot paused "Esc did not show the pause label" pause_label
sleep 0.5
shot paused-later
same_shots paused paused-later || fail "the picture moved while paused"
tap Escape
sleep 0.5
shot resumed
pause_label resumed && fail "the pause label stayed after Esc again"
same_shots paused-later resumed && fail "the round did not go on after the pause"

tap p
await_shot paused-again "P did not pause" pause_label
tap BackSpace
await_shot menu "Backspace in the pause did not go back to the menu" menu_shown

"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
grep -q "settings.ini" "$WORK/game.err" && fail "the settings drew a warning: $(cat "$WORK/game.err")"
echo "settings window test passed"
