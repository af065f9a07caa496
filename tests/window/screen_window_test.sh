#!/usr/bin/env bash
# Any screen, on a 1920 x 1080 display: the first window is 2x; fullscreen
# shows the menu at 2x in the middle of black borders, pixel for pixel the 1x
# picture doubled; F11 and Alt+Enter switch and are saved, and the Enter of
# Alt+Enter chooses nothing; a window resized to 1400 x 1000 shows 2x; a
# moved window leaving fullscreen comes back to its place and size.
SCREEN=1920x1080x24
source "$(dirname "$0")/lib.sh"
start_x

# The menu at 1x from the replay tool, doubled with square pixels.
printf '1\n' >"$WORK/menu.keys"
"$REPLAY" "$WORK/menu.keys" --shot "1:$WORK/menu-1x.png"
convert "$WORK/menu-1x.png" -filter point -resize 200% "$WORK/menu-2x.png"

# The 1280 x 960 box at X,Y of shot NAME equals the doubled menu.
menu_2x_at() {
  local differ
  convert "$WORK/$1.png" -crop "1280x960+$2+$3" +repage "$WORK/$1-box.png"
  differ=$(compare -metric AE "$WORK/menu-2x.png" "$WORK/$1-box.png" null: 2>&1 || true)
  [[ "$differ" == 0 ]]
}
geometry() { xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {print $2}'; }
# Waits up to 10 s for the window to be SIZE: without a window manager the
# game itself sizes its window once it shows, which a busy machine does late.
await_geometry() {
  for _ in $(seq 100); do [[ $(geometry) == "$1" ]] && return 0; sleep 0.1; done
  fail "$2: the window is $(geometry), not $1"
}
setting() { grep -E "^$1 = " "$WORK/config/scroll-runner/settings.ini" | tail -n1; }

# The first window: 2x, centred on the screen.
start_game
await_geometry 1280x960 "the first window is not 2x"
menu_in_window() { menu_2x_at "$1" 320 60; }
await_shot window "the window does not show the menu at 2x" menu_in_window
"$X_TOOL" close "$WINDOW"
wait_exit

# Fullscreen: the whole screen, the menu at 2x in the middle, black around.
GAME_ARGS=(--fullscreen)
start_game
await_geometry 1920x1080 "fullscreen does not fill the screen"
full_menu() { menu_2x_at "$1" 320 60 && (($(count_lit "$1" 320x1080+0+0) == 0)); }
await_shot fullscreen "fullscreen does not show the menu at 2x with black borders" full_menu

# F11 and Alt+Enter switch and save; the menu entry is not chosen.
"$X_TOOL" focus "$WINDOW"
tap F11
for _ in $(seq 50); do [[ $(setting fullscreen) == "fullscreen = off" ]] && break; sleep 0.1; done
[[ $(setting fullscreen) == "fullscreen = off" ]] || fail "F11 did not save fullscreen = off"
tap alt+Return
for _ in $(seq 50); do [[ $(setting fullscreen) == "fullscreen = on" ]] && break; sleep 0.1; done
[[ $(setting fullscreen) == "fullscreen = on" ]] || fail "Alt+Enter did not save fullscreen = on"
# Without a window manager (as here) nobody resizes the window, so the
# menu is recognised wherever it now is: the same lit pixels as the 2x menu
# (a chosen entry would show the stage or the instructions instead).
# Half a second for the pass that saved it to show, then as long as a busy
# machine takes to draw it: a chosen entry never gives the menu back.
sleep 0.5
lit_2x=$(count_lit menu-2x 1280x960+0+0)
menu_lit() { [[ $(count_lit "$1" 1920x1080+0+0) == "$lit_2x" ]]; }
await_shot after-switch "Alt+Enter changed the menu (its Enter reached the game)" menu_lit
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"

# The choice survives a restart.
GAME_ARGS=()
start_game
await_geometry 1920x1080 "the saved fullscreen did not come back"
"$X_TOOL" close "$WINDOW"
wait_exit

# A window resized to 1400 x 1000 shows the picture at 2x, centred in it.
GAME_ARGS=(--window)
start_game
xdotool windowsize "$WINDOW" 1400 1000
read -r wx wy < <(xdotool getwindowgeometry "$WINDOW" | awk -F'[ ,]+' '/Position/ {print $3, $4}')
resized_menu() { menu_2x_at "$1" $((wx + 60)) $((wy + 20)); }
await_shot resized "a 1400x1000 window does not show the menu at 2x" resized_menu
"$X_TOOL" close "$WINDOW"
wait_exit
[[ $(setting window) == "window = 1400x1000" ]] || fail "the resized window was not remembered"

# Leaving fullscreen gives the window back its place as well as its size.
# No window manager runs here to move the window over the screen as it goes
# fullscreen, so the test does that itself, as one would.
place() { xdotool getwindowgeometry "$WINDOW" | awk '/Position/ {p = $2} /Geometry/ {g = $2} END {print p, g}'; }
# Waits up to 10 s for the window to be at PLACE ("X,Y WxH").
await_place() {
  for _ in $(seq 100); do [[ $(place) == "$1" ]] && return 0; sleep 0.1; done
  fail "$2: the window is at $(place), not $1"
}
await_setting() {
  for _ in $(seq 100); do [[ $(setting fullscreen) == "$1" ]] && return 0; sleep 0.1; done
  fail "the fullscreen switch did not save '$1'"
}
sed -i 's/^fullscreen = on$/fullscreen = off/' "$WORK/config/scroll-runner/settings.ini"
GAME_ARGS=()
start_game
await_place "260,40 1400x1000" "the remembered window did not open centred"
xdotool windowmove "$WINDOW" 100 30
await_place "100,30 1400x1000" "the window was not moved"
"$X_TOOL" focus "$WINDOW"
tap F11
await_setting "fullscreen = on"
xdotool windowmove "$WINDOW" 0 0
xdotool windowsize "$WINDOW" 1920 1080
await_place "0,0 1920x1080" "the window was not spread over the screen"
tap F11
await_setting "fullscreen = off"
await_place "100,30 1400x1000" "leaving fullscreen did not give the window back its place and size"
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
echo "screen window test passed"
