#!/usr/bin/env bash
# Losing the focus during play holds the game; getting it back resumes the
# round where it stood. Closing while held still ends the game with status 0.
source "$(dirname "$0")/lib.sh"
start_x
start_game
"$X_TOOL" focus "$WINDOW"
key Return
sleep 0.5

# Screen x of platform 1's left end (stage x 384) on row y 240: 384 + scrollX.
platform_x() {
  convert "$WORK/$1.png" -crop 640x1+0+240 +repage txt:- |
    awk -F'[,:]' '!/^#/ && $0 !~ /#000000/ && !found { print $1; found = 1 }'
}

"$X_TOOL" unfocus
sleep 0.3
shot held1
sleep 1
shot held2
compare -metric AE "$WORK/held1.png" "$WORK/held2.png" null: 2>/dev/null ||
  fail "the game went on while its window was inactive"

"$X_TOOL" focus "$WINDOW"
sleep 0.5
shot resumed
before=$(platform_x held2)
after=$(platform_x resumed)
moved=$((before - after))
# About 30 passes in half a second; far more would mean the held second was
# played after all, none that the game is still held.
((moved > 5 && moved < 55)) || fail "after the focus came back the stage moved $moved px (from $before to $after)"

"$X_TOOL" unfocus
sleep 0.3
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the held window gave status $STATUS"
echo "focus window test passed"
