#!/usr/bin/env bash
# Window sizes fitted to the screen, on a 1024 x 768 display: a saved
# 4000 x 3000 window opens at the screen's size with the whole menu at 1x in
# its middle; a window forced to 500 x 700 is saved as 640 x 700, which the
# next start opens as it is, with no warning.
SCREEN=1024x768x24
source "$(dirname "$0")/lib.sh"
start_x

printf '1\n' >"$WORK/menu.keys"
"$REPLAY" "$WORK/menu.keys" --shot "1:$WORK/menu-1x.png"

settings="$WORK/config/scroll-runner/settings.ini"
mkdir -p "$(dirname "$settings")"
printf '[display]\nwindow = 4000x3000\n' >"$settings"

geometry() { xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {print $2}'; }
setting() { grep -E "^$1 = " "$settings" | tail -n1; }
# The 640 x 480 box at X,Y of shot NAME is the menu at 1x, pixel for pixel.
menu_1x_at() {
  local differ
  convert "$WORK/$1.png" -crop "640x480+$2+$3" +repage "$WORK/$1-box.png"
  differ=$(compare -metric AE "$WORK/menu-1x.png" "$WORK/$1-box.png" null: 2>&1 || true)
  [[ "$differ" == 0 ]]
}

# The saved size is larger than the screen: the window fills the screen and
# shows the whole menu centred in it, not a magnified corner of it.
start_game
[[ $(geometry) == 1024x768 ]] || fail "a saved 4000x3000 window opened at $(geometry), not 1024x768"
whole_menu() { menu_1x_at "$1" 192 144; }
await_shot fitted "the fitted window does not show the whole menu at 1x" whole_menu

# Forced below 640 x 480 in width, as a tiling window manager may: the
# saved size is clamped up to 640 on that side only.
xdotool windowsize "$WINDOW" 500 700
for _ in $(seq 100); do [[ $(geometry) == 500x700 ]] && break; sleep 0.1; done
[[ $(geometry) == 500x700 ]] || fail "the window was not forced to 500x700: $(geometry)"
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
[[ $(setting window) == "window = 640x700" ]] ||
  fail "a window forced to 500x700 was saved as '$(setting window)', not 640x700"

# The next start takes the saved size as it is.
start_game
[[ $(geometry) == 640x700 ]] || fail "the saved 640x700 window opened at $(geometry)"
"$X_TOOL" close "$WINDOW"
wait_exit
if grep -q window "$WORK/game.err"; then
  fail "the saved window size was refused: $(cat "$WORK/game.err")"
fi
echo "fitted window test passed"
