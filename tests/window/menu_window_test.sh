#!/usr/bin/env bash
# The menu in a real window, driven by real X key events; the window wears
# the hero as its icon.
source "$(dirname "$0")/lib.sh"
# Started in a folder that holds none of the game's files: the icon, like
# the pictures, is found beside the game.
mkdir -p "$WORK/elsewhere"
GAME_CWD="$WORK/elsewhere"
start_x
start_game
await_icon "$(dirname "$0")/../../assets/hito.png" icon

logo_shown() { (($(count_lit "$1" 260x110+190+80) > 1000)); }
first_entry_lit() { (($(count_colour "$1" 112x16+250+200 FFFF00) > 100)); }
second_entry_white() { (($(count_colour "$1" 64x16+270+250 FFFFFF) > 50)); }
second_entry_lit() { (($(count_colour "$1" 64x16+270+250 FFFF00) > 50)); }
# The logo's lower half lies between the instruction lines at y 136 and 200.
logo_gone() { (($(count_lit "$1" 260x50+190+140) == 0)); }
first_instruction_shown() { (($(count_colour "$1" 176x16+0+0 FFFFFF) > 100)); }

await_shot menu "no title logo at (190, 80)" logo_shown
await_shot menu "first label not yellow at (250, 200)" first_entry_lit
await_shot menu "second label not white at (270, 250)" second_entry_white

# The replay tool renders off screen with the window's own renderer: its
# picture of the menu is the window's, pixel for pixel.
printf '1\n' >"$WORK/menu.keys"
"$REPLAY" "$WORK/menu.keys" --shot "1:$WORK/replay-menu.png"
differ=$(compare -metric AE "$WORK/menu.png" "$WORK/replay-menu.png" null: 2>&1 || true)
[[ "$differ" == 0 ]] || fail "the replay's menu picture differs from the window's in $differ pixels"

key Down Return
await_shot instructions "no first instruction line at (0, 0)" first_instruction_shown
await_shot instructions "the logo is still drawn on the instructions" logo_gone

key BackSpace
await_shot back "back in the menu without the second entry lit" second_entry_lit

key Down Return
wait_exit
[[ "$STATUS" == 0 ]] || fail "quitting from the menu gave status $STATUS"
echo "menu window test passed"
