#!/usr/bin/env bash
# The player's own keys and the pause, in the real window: jump bound to Z
# jumps and Space no longer does; Esc pauses (the picture holds, with its
# label) and resumes; Backspace in the pause goes back to the title menu.
source "$(dirname "$0")/lib.sh"
start_x

printf '[keys]\njump = Z\n' >"$WORK/settings.ini"
GAME_ARGS=(--settings "$WORK/settings.ini")

# The hero's skin colour is in no other picture of the stage, so these
# checks hold wherever the scrolling has got to by the time a busy machine
# takes the shot. Standing, the hero's top is at y 352; in a jump it is above.
in_the_air() { (($(count_colour "$1" 96x352+0+0 FBD7B6) > 20)); }
on_the_ground() { ! in_the_air "$1"; }
round_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
pause_label() { (($(count_colour "$1" 56x24+292+8 FFFFFF) > 40)); }
menu_shown() { (($(count_colour "$1" 112x16+250+200 FFFF00) > 50)); }
same_shots() { cmp -s "$WORK/$1.png" "$WORK/$2.png"; }

start_game
"$X_TOOL" focus "$WINDOW"
tap Return
await_shot round "Enter did not start a round" round_shown

# The hero stands still and dies at the first spike that scrolls into it, so
# the round is paused for every check that a busy machine may take its time
# over: a paused picture holds still.

# Space held, then Esc: the paused picture shows the hero on the ground.
xdotool keydown space
sleep 0.5
tap Escape
await_shot paused "Esc did not show the pause label" pause_label
xdotool keyup space
on_the_ground paused || fail "Space still jumps with jump bound to Z"
sleep 0.5
shot paused-later
same_shots paused paused-later || fail "the picture moved while paused"

# Esc resumes; Z held jumps. P pauses again to look: the round went on, and
# the hero is in the air (caught between two bounces, it looks again).
xdotool keydown z
tap Escape
jumped=0
for _ in 1 2 3 4 5; do
  sleep 0.3
  tap p
  await_shot paused-again "P did not pause" pause_label
  same_shots paused-later paused-again && fail "the round did not go on after Esc"
  if in_the_air paused-again; then
    jumped=1
    break
  fi
  tap p
done
xdotool keyup z
((jumped)) || fail "Z did not jump"

tap BackSpace
await_shot menu "Backspace in the pause did not go back to the menu" menu_shown

"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
grep -q "settings.ini" "$WORK/game.err" && fail "the settings drew a warning: $(cat "$WORK/game.err")"
echo "settings window test passed"
