#!/usr/bin/env bash
# Hold on loss in the real window: walking into the first ground spikes, the
# last play picture stays with the spike cell outlined in red before GAME
# OVER comes. The screen is grabbed as fast as X answers until the red shows,
# so a busy machine that draws late cannot slip past the half second.
source "$(dirname "$0")/lib.sh"
start_x

printf '[assist]\nhold_on_loss = on\n' >"$WORK/settings.ini"
GAME_ARGS=(--settings "$WORK/settings.ini")
start_game
"$X_TOOL" focus "$WINDOW"
round_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
tap Return
await_shot round "Enter did not start a round" round_shown
(($(count_colour round 640x480+0+0 FF0000) == 0)) || fail "red on the play screen before any loss"

# The hero walks into the spikes at stage x 512 (the ground ones) within a
# few seconds; a minute is the bound.
xdotool keydown Right
"$X_TOOL" await-colour FF0000 100 60 "$WORK/hold.pam" || fail "no red mark appeared on a loss"
xdotool keyup Right
convert "$WORK/hold.pam" "$WORK/hold.png"
# The frame sits around one 32 x 32 cell on the ground row (y 352..384): its
# red top edge is 38 pixels wide at y 349.
(($(count_colour hold 640x1+0+349 FF0000) == 38)) || fail "the red frame's top edge is not one cell wide"
game_over() { (($(count_colour "$1" 640x40+0+200 FFFFFF) > 100)); }
await_shot over "GAME OVER did not follow the hold" game_over
(($(count_colour over 640x480+0+0 FF0000) == 0)) || fail "the red mark stayed on GAME OVER"
if [[ -n "${SHOTS_DIR:-}" ]]; then cp "$WORK/hold.png" "$WORK/over.png" "$SHOTS_DIR/"; fi
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
echo "hold window test passed"
