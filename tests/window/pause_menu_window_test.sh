#!/usr/bin/env bash
# Starting a round again, in a real window: from the pause menu (Esc, Down
# to "restart round", Enter) the hero is back at the start; from GAME OVER,
# R plays a fresh round at once. Both are the retry key in the session's
# record, which verifies.
source "$(dirname "$0")/lib.sh"
start_x

round_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
pause_menu() { (($(count_colour "$1" 56x16+292+128 FFFFFF) > 40)); }
# The pause menu's second entry, "restart round" (x 260, y 186), lit.
restart_lit() { pause_menu "$1" && (($(count_colour "$1" 160x16+236+186 FFFF00) > 60)); }
# The hero's skin colour is in no other picture of the stage. A round starts
# with the hero at x 40 and the scrolling carries it to the left edge; after
# a walk to the right it stands further in.
hero_at_start() { (($(count_colour "$1" 96x32+0+352 FBD7B6) > 20)); }
hero_walked() { ! hero_at_start "$1" && (($(count_colour "$1" 544x32+96+352 FBD7B6) > 20)); }
restarted() { round_shown "$1" && ! pause_menu "$1" && hero_at_start "$1"; }
game_over() { (($(count_colour "$1" 72x16+270+200 FFFFFF) > 40)) && (($(count_lit "$1" 640x96+0+384) == 0)); }
round_again() { round_shown "$1" && (($(count_colour "$1" 72x16+270+200 FFFFFF) == 0)); }

start_game
"$X_TOOL" focus "$WINDOW"
key Return
await_shot round "Enter did not start a round" round_shown
# Right held in short steps, each ended by a pause that shows where the hero
# got to: however busy the machine, the hero never walks on unseen into the
# spikes. Right stays held through the pauses, so each Esc walks it on.
xdotool keydown Right
walked=0
for _ in $(seq 40); do
  sleep 0.1
  key Escape
  await_shot paused "Esc did not show the pause menu" pause_menu
  if hero_walked paused; then
    walked=1
    break
  fi
  key Escape  # walks on until the next step's Esc; nothing waits in between
done
xdotool keyup Right
((walked)) || fail "Right held did not walk the hero in"
key Down
await_shot restart "Down did not light the restart entry" restart_lit
key Return
await_shot restarted "restart round did not start the round again" restarted

# Standing still, the hero meets the first spikes.
await_shot_long over "the hero standing still never lost the round" game_over
key r
await_shot again "R on GAME OVER did not start a round" round_again
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"

the_record
record=$RECORD
# The restart's retry, then R's, with play between them.
(($(grep -c '^[0-9]* .*retry' "$record") >= 2)) || fail "fewer than two retries in the record: $(cat "$record")"
verdict=$("$REPLAY" "$record" --verify) || fail "--verify refused the record: $verdict"
[[ "$verdict" =~ ^"$record: "[0-9]+" passes, "[0-9]+" checks, result over "[0-9]+$ ]] ||
  fail "--verify said: $verdict"
echo "pause menu window test passed"
