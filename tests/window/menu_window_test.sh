#!/usr/bin/env bash
# The menu in a real window, driven by real X key events.
source "$(dirname "$0")/lib.sh"
start_x
start_game

shot menu
(( $(count_lit menu 260x110+190+80) > 1000 )) || fail "no title logo at (190, 80)"
(( $(count_colour menu 112x16+250+200 FFFF00) > 100 )) || fail "first label not yellow at (250, 200)"
(( $(count_colour menu 64x16+270+250 FFFFFF) > 50 )) || fail "second label not white at (270, 250)"

# The replay tool renders off screen with the window's own renderer: its
# picture of the menu is the window's, pixel for pixel.
printf '1\n' >"$WORK/menu.keys"
"$REPLAY" "$WORK/menu.keys" --shot "1:$WORK/replay-menu.png"
differ=$(compare -metric AE "$WORK/menu.png" "$WORK/replay-menu.png" null: 2>&1 || true)
[[ "$differ" == 0 ]] || fail "the replay's menu picture differs from the window's in $differ pixels"

key Down Return
shot instructions
# The logo's lower half lies between the instruction lines at y 136 and 200.
(( $(count_lit instructions 260x50+190+140) == 0 )) || fail "the logo is still drawn on the instructions"
(( $(count_colour instructions 176x16+0+0 FFFFFF) > 100 )) || fail "no first instruction line at (0, 0)"

key BackSpace
shot back
(( $(count_colour back 64x16+270+250 FFFF00) > 50 )) || fail "back in the menu without the second entry lit"

key Down Return
wait_exit
[[ "$STATUS" == 0 ]] || fail "quitting from the menu gave status $STATUS"
echo "menu window test passed"
