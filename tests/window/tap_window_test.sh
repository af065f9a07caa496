#!/usr/bin/env bash
# Keys typed faster than the game's passes all count, each once and in the
# order typed: xdotool sends each key's press and release back to back, and
# the next key a few milliseconds later, within the same pass.
source "$(dirname "$0")/lib.sh"
start_x

instructions_shown() { (($(count_colour "$1" 176x16+0+0 FFFFFF) > 100)); }
second_entry_lit() { (($(count_colour "$1" 64x16+270+250 FFFF00) > 50)); }
round_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }

start_game
"$X_TOOL" focus "$WINDOW"
tap Down Return
shot_until instructions instructions_shown || fail "Down Return did not open the instructions"
tap BackSpace
shot_until menu second_entry_lit || fail "Backspace did not go back to the menu, second entry lit"
tap Up Return
shot_until play round_shown || fail "Up Return did not start a round"
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"

# Two taps of one key are two moves: the third entry ends the game.
start_game
"$X_TOOL" focus "$WINDOW"
tap Down Down Return
wait_exit
[[ "$STATUS" == 0 ]] || fail "Down Down Return in the menu gave status $STATUS"
echo "tap window test passed"
