#!/usr/bin/env bash
# Losing the focus during play holds the game; getting it back resumes the
# round where it stood. Closing while held still ends the game with status 0.
source "$(dirname "$0")/lib.sh"
start_x
start_game
"$X_TOOL" focus "$WINDOW"
key Return

round_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
await_shot play "no round on screen after Enter" round_shown

# Screen x of platform 1's left end (stage x 384) on row y 240: 384 + scrollX.
platform_x() {
  convert "$WORK/$1.png" -crop 640x1+0+240 +repage txt:- |
    awk -F'[,:]' '!/^#/ && $0 !~ /#000000/ && !found { print $1; found = 1 }'
}
now_ms() { date +%s%3N; }

# The game may take a moment to notice; then the picture stands still.
"$X_TOOL" unfocus
held=0
for _ in $(seq 20); do
  shot held1
  sleep 0.5
  shot held2
  if compare -metric AE "$WORK/held1.png" "$WORK/held2.png" null: 2>/dev/null; then
    held=1
    break
  fi
done
((held)) || fail "the game went on while its window was inactive"
sleep 1
shot held3
compare -metric AE "$WORK/held2.png" "$WORK/held3.png" null: 2>/dev/null ||
  fail "the held game moved on during a second"

# Once the focus is back the round goes on from where it stood. The stage
# scrolls a pixel a pass, 60 passes a second: it may move only as far as the
# time since the focus came back allows (a held second played after all
# would add 60 pixels at once).
before=$(platform_x held3)
focused_at=$(now_ms)
"$X_TOOL" focus "$WINDOW"
resumed=0
for _ in $(seq 50); do
  sleep 0.2
  shot resumed
  shot_at=$(now_ms)
  moved=$((before - $(platform_x resumed)))
  if ((moved > 5)); then
    resumed=1
    break
  fi
done
((resumed)) || fail "the round did not go on after the focus came back"
most=$(((shot_at - focused_at) * 60 / 1000 + 5))
((moved <= most)) ||
  fail "after the focus came back the stage moved $moved px in $((shot_at - focused_at)) ms"

"$X_TOOL" unfocus
sleep 0.3
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the held window gave status $STATUS"
echo "focus window test passed"
