#!/usr/bin/env bash
# The close box ends the game with status 0: in the menu, during play, and in
# the middle of a jump.
source "$(dirname "$0")/lib.sh"
start_x
for where in menu play jump; do
  start_game
  if [[ $where != menu ]]; then key Return; sleep 0.5; fi
  if [[ $where == jump ]]; then xdotool keydown --window "$WINDOW" space; sleep 0.3; fi
  "$X_TOOL" close "$WINDOW"
  wait_exit
  [[ "$STATUS" == 0 ]] || fail "closing the window in the $where gave status $STATUS"
done
echo "close window test passed"
