#!/usr/bin/env bash
# A round in a real window is visible and moving.
source "$(dirname "$0")/lib.sh"
start_x
start_game
key Return
ground_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
await_shot play1 "no round on screen after Enter" ground_shown
sleep 1
shot play2

# The idle hero is pushed along by the left edge, standing on the grass.
(( $(count_lit play2 64x32+0+352) > 100 )) || fail "no hero at the left edge on the ground"
(( $(count_lit play2 640x96+0+384) > 20000 )) || fail "no ground drawn"
changed=$(compare -metric AE "$WORK/play1.png" "$WORK/play2.png" null: 2>&1 || true)
(( ${changed%% *} > 1000 )) ||
  fail "the stage did not scroll between two shots ($changed pixels changed)"
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
echo "play window test passed"
