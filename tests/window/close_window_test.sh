#!/usr/bin/env bash
# The close box ends the game with status 0, in the menu and during play.
source "$(dirname "$0")/lib.sh"
start_x
for where in menu play; do
  start_game
  [[ $where == play ]] && key Return && sleep 0.5
  "$X_TOOL" close "$WINDOW"
  wait_exit
  [[ "$STATUS" == 0 ]] || fail "closing the window in the $where gave status $STATUS"
done
echo "close window test passed"
