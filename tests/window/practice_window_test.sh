#!/usr/bin/env bash
# Practice from the pause menu, in a real window: Esc, Up to "Practice
# from" (its last entry), Enter, Down twice to platform 2, Enter; the round
# shows at once from that point, plays on for a moment, and the window is
# closed. The round played before ends its own record; the practice's
# record says where it started and verifies like any record.
source "$(dirname "$0")/lib.sh"
start_x

round_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
pause_menu() { (($(count_colour "$1" 56x16+292+128 FFFFFF) > 40)); }
# The pause menu's fifth entry, "Practice from" (x 260, y 264), lit.
practice_lit() { pause_menu "$1" && (($(count_colour "$1" 160x16+236+264 FFFF00) > 60)); }
# The practice menu: no stage, its title centred at y 48, and platform 2,
# the third entry, at y 160 (x 232), with the marker 24 pixels to the left.
practice_menu() {
  (($(count_lit "$1" 640x96+0+384) < 2000)) && (($(count_colour "$1" 100x16+270+48 FFFFFF) > 40))
}
platform2_lit() { practice_menu "$1" && (($(count_colour "$1" 184x16+208+160 FFFF00) > 60)); }
# The stage under way, no menu over it, the hero (its skin colour is in no
# other picture of the stage) in play: at platform 2's point it stands on the
# ground (its top at y 352), well into the screen.
practising() {
  ! pause_menu "$1" && (($(count_lit "$1" 640x96+0+384) > 10000)) &&
    (($(count_colour "$1" 400x32+240+352 FBD7B6) > 20))
}

start_game
"$X_TOOL" focus "$WINDOW"
key Return
await_shot round "Enter did not start a round" round_shown
key Escape
await_shot paused "Esc did not show the pause menu" pause_menu
key Up
await_shot practice-entry "Up did not light \"Practice from\"" practice_lit
key Return
await_shot practice-menu "Enter did not open the practice menu" practice_menu
key Down Down
await_shot platform2 "Down twice did not light platform 2" platform2_lit
key Return
await_shot practising "choosing platform 2 did not start a practice round" practising
sleep 0.3  # a few passes of play
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"

folder="$WORK/data/scroll-runner/records"
shopt -s nullglob
records=("$folder"/*.keys)
shopt -u nullglob
((${#records[@]} == 2)) || fail "expected two records in $folder, found ${#records[@]}"
practice=$(grep -l '^# practice from ' "${records[@]}") || fail "no record says \"# practice from\""
for record in "${records[@]}"; do
  verdict=$("$REPLAY" "$record" --verify) || fail "--verify refused $record: $verdict"
done
line=$(grep '^# practice from ' "$practice")
[[ "$line" =~ ^"# practice from "([0-9]+)" of "[0-9a-f]{16}$ ]] || fail "practice line: $line"
from=${BASH_REMATCH[1]}
verdict=$("$REPLAY" "$practice" --verify)
[[ "$verdict" =~ ^"$practice: "([0-9]+)" passes, " ]] || fail "--verify said: $verdict"
((BASH_REMATCH[1] > from)) || fail "the practice record holds no play after pass $from: $verdict"
echo "practice window test passed"
