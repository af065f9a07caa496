#!/usr/bin/env bash
# Sound never stands in the way: with SDL's dummy audio driver, and with a
# driver that does not exist, the game plays the instructions and quits from
# the menu as always, exit status 0; only the missing driver is named, in one
# line.
source "$(dirname "$0")/lib.sh"
start_x

menu_shown() { (($(count_colour "$1" 112x16+250+200 FFFF00) > 50)); }
quit_lit() { (($(count_colour "$1" 112x16+265+300 FFFF00) > 50)); }
instructions_shown() { (($(count_lit "$1" 640x20+0+0) > 100)); }

for driver in dummy no-such-driver; do
  export SDL_AUDIODRIVER=$driver
  start_game
  "$X_TOOL" focus "$WINDOW"
  await_shot "$driver-menu" "$driver: no menu" menu_shown
  tap Down Return
  await_shot "$driver-instructions" "$driver: Enter did not show the instructions" \
    instructions_shown
  tap BackSpace
  tap Down
  await_shot "$driver-quit" "$driver: the highlight did not reach the last entry" quit_lit
  tap Return
  wait_exit
  [[ "$STATUS" == 0 ]] || fail "$driver: quitting gave status $STATUS"
  # The settings note aside, only a missing driver is worth a line.
  lines=$(grep -vc "default settings" "$WORK/game.err" || true)
  if [[ $driver == dummy ]]; then
    ((lines == 0)) || fail "dummy: $(cat "$WORK/game.err")"
  else
    ((lines == 1)) && grep -q "^scroll-runner: no sound (" "$WORK/game.err" ||
      fail "$driver: expected one line about the sound: $(cat "$WORK/game.err")"
  fi
done
echo "no sound window test passed"
