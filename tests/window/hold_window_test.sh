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
# Right goes down with the round's start and the watch for red begins at
# once: a hero left standing would meet the spikes by itself after 8 s, and
# a shot taken meanwhile may take seconds on a busy machine. Walking, the
# hero reaches the ground spikes at stage x 512 within a few seconds; a
# minute is the bound.
tap Return
xdotool keydown Right
"$X_TOOL" await-colour FF0000 100 60 "$WORK/hold.pam" || fail "no red mark appeared on a loss"
xdotool keyup Right
convert "$WORK/hold.pam" "$WORK/hold.png"
# The play picture held: the ground, and no GAME OVER over it.
(($(count_lit hold 640x96+0+384) > 20000)) || fail "no play picture under the mark"
(($(count_colour hold 640x40+0+200 FFFFFF) == 0)) || fail "GAME OVER shows during the hold"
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
