#!/usr/bin/env bash
# The mouse in a real window, through the X server as a player's mouse
# moves: a click on "ゲームスタート" starts the round; in the stage select
# (S) a click on the player's stage, the list's eleventh row, walks the
# highlight there and plays it, and the round's record names the stage;
# in the editor a press dragged along a row paints its cells with the
# brush (ground), a click on the status band opens the menu and a click on
# "Undo" takes the whole stroke away, and the right button closes the menu.
source "$(dirname "$0")/lib.sh"
start_x
stages="$WORK/data/scroll-runner/stages"
records="$WORK/data/scroll-runner/records"
mkdir -p "$stages"
cp "$(dirname "$0")/stages/test-road.stage" "$stages/"

title() { (($(count_colour "$1" 160x16+240+200 FFFF00) > 40)); }
# The shipped stage's first screen: ground along the bottom and the first
# spikes and platform above it; the title has no ground.
playing() { (($(count_lit "$1" 640x96+0+384) > 20000)) && (($(count_lit "$1" 640x320+0+0) > 500)); }
stage_list() {
  (($(count_lit "$1" 640x96+0+384) < 2000)) && (($(count_colour "$1" 100x16+270+48 FFFFFF) > 40))
}
# The test road has nothing above its ground.
on_test_road() {
  (($(count_lit "$1" 640x96+0+384) > 20000)) && (($(count_lit "$1" 640x320+0+0) == 0))
}
editor() {
  (($(count_lit "$1" 640x40+0+400) > 10000)) && (($(count_lit "$1" 640x36+0+444) > 100))
}
# Row 5 (y 160..192), columns 3 to 8 (x 96..288): empty sky on a new stage.
painted() { editor "$1" && (($(count_lit "$1" 192x32+96+160) > 5000)); }
unpainted() { editor "$1" && (($(count_lit "$1" 192x32+96+160) == 0)); }
editor_menu() { editor "$1" && (($(count_colour "$1" 300x240+320+50 FFFF00) > 40)); }
no_menu() { unpainted "$1" && (($(count_colour "$1" 300x240+320+50 FFFF00) == 0)); }

click() {
  xdotool mousemove --sync "$1" "$2"
  sleep 0.1
  xdotool click "${3:-1}"
  sleep 0.2
}

close_game() {
  "$X_TOOL" close "$WINDOW"
  wait_exit
  [[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
}

# The title: the lit entry chosen by a click.
start_game
"$X_TOOL" focus "$WINDOW"
await_shot title "no title menu" title
click 300 208
await_shot round "a click on the start did not start the round" playing
close_game

# The stage select: the player's stage in the eleventh row (y 376), after
# the built-in stage and the nine the game ships.
start_game
"$X_TOOL" focus "$WINDOW"
await_shot title-again "no title menu" title
key s
await_shot list "S did not open the stage select" stage_list
click 120 384
await_shot road "a click on the player's stage did not play it" on_test_road
close_game
grep -l '^# stage [0-9a-f]\{16\} Test Road$' "$records"/2*.keys >/dev/null ||
  fail "no record names the test road: $(head -n 3 "$records"/2*.keys)"

# The editor: a new stage (keys), then the mouse alone.
start_game
"$X_TOOL" focus "$WINDOW"
await_shot title-third "no title menu" title
key s
key Up Up Up Return  # round past Back and "Open a stage..." to "New stage"
await_shot editor "Enter on \"New stage\" did not open the editor" editor
xdotool mousemove --sync 112 176 mousedown 1
for x in 144 176 208 240 272; do
  sleep 0.05
  xdotool mousemove --sync "$x" 176
done
sleep 0.1
xdotool mouseup 1
await_shot editor-painted "a drag did not paint the row" painted
click 300 452  # the status band opens the menu on "Undo"
await_shot editor-menu "a click on the status band did not open the menu" editor_menu
click 380 68
await_shot editor-undone "a click on \"Undo\" did not take the stroke away" unpainted
click 380 200 3
await_shot editor-closed "the right button did not close the menu" no_menu
close_game
