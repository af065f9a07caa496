#!/usr/bin/env bash
# A hero's picture far larger than an icon: the game starts, and the window
# wears a small copy of it, at most 256 pixels a side.
source "$(dirname "$0")/lib.sh"
mkdir -p "$WORK/bin" "$WORK/cwd"
cp "$GAME" "$WORK/bin/scroll-runner"
GAME="$WORK/bin/scroll-runner"
GAME_CWD="$WORK/cwd"
convert -size 2048x2048 xc:'#FF8000' -define png:color-type=6 "$GAME_CWD/hito.png"
convert -size 256x256 xc:'#FF8000' -define png:color-type=6 "$WORK/expected-icon.png"

start_x
start_game
await_icon "$WORK/expected-icon.png" icon
menu_text_shown() { (($(count_colour "$1" 112x16+250+200 FFFF00) > 100)); }
await_shot menu "the menu text is missing" menu_text_shown
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "status $STATUS: $(cat "$WORK/game.err")"
! grep -q "hito.png" "$WORK/game.err" || fail "the hero's picture was refused: $(cat "$WORK/game.err")"
echo "large hero window test passed"
