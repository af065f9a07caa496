#!/usr/bin/env bash
# The stage select, in a real window: a player's own stage file in the data
# folder's stages/ is offered beside the game's; S on the title opens the
# list, Up (round past "back" and "new stage") lights the player's stage,
# the list's last, Enter plays it, and holding Right
# reaches its goal. The round's record names the stage in its "# stage"
# line, its best run is kept under the stage's hash, and the replay tool,
# which does not have the stage, says so in one line naming it. Started
# again, the list shows the stage cleared with its best time, and going
# back leaves the title exactly as it was. Watching the record plays it on
# its stage.
source "$(dirname "$0")/lib.sh"
start_x
stage_file="$(dirname "$0")/stages/test-road.stage"
stages="$WORK/data/scroll-runner/stages"
records="$WORK/data/scroll-runner/records"
mkdir -p "$stages"
cp "$stage_file" "$stages/"

title() { (($(count_colour "$1" 160x16+240+200 FFFF00) > 40)); }
# The list: no stage drawn, its title centred at y 48, the built-in stage
# in the first row (y 96), the game's nine stage files after it, and the
# player's after them, then "New stage" and Back: twelve entries, so with
# the player's lit from below the list starts at its second entry and the
# player's is in row nine (y 320). Names at x 48 with the marker 24 pixels
# to their left.
stage_list() {
  (($(count_lit "$1" 640x96+0+384) < 2000)) && (($(count_colour "$1" 100x16+270+48 FFFFFF) > 40))
}
first_lit() { stage_list "$1" && (($(count_colour "$1" 200x16+24+96 FFFF00) > 60)); }
players_lit() { stage_list "$1" && (($(count_colour "$1" 200x16+24+320 FFFF00) > 60)); }
# The test road: ground along the bottom and nothing at all above its goal's
# rows (y 320 on), however far it has scrolled; the built-in stage has
# platforms and spikes there on every screen.
on_test_road() {
  (($(count_lit "$1" 640x96+0+384) > 20000)) && (($(count_lit "$1" 640x320+0+0) == 0))
}
cleared() {
  (($(count_lit "$1" 640x96+0+384) < 2000)) && (($(count_colour "$1" 640x480+0+0 FFFFFF) > 100))
}
# The player's row says "クリア" (x 400) and the best time (x 480); the
# first row shown, never cleared, says neither.
test_road_cleared() {
  players_lit "$1" && (($(count_lit "$1" 240x16+400+320) > 60)) &&
    (($(count_lit "$1" 240x16+400+96) == 0))
}

start_game
"$X_TOOL" focus "$WINDOW"
await_shot title-before "no title menu" title
key s
await_shot list "S did not open the stage select" first_lit
key Up
key Up
key Up
await_shot list-up "Up did not light the player's stage" players_lit
key Return
await_shot round "choosing the stage did not start a round on it" on_test_road
xdotool keydown Right
await_shot_long clear "holding Right did not reach the test road's goal" cleared
xdotool keyup Right
key Return  # GAME CLEAR: Enter ends the game
wait_exit
[[ "$STATUS" == 0 ]] || fail "the game ended with status $STATUS"

shopt -s nullglob
played=("$records"/2*.keys)
shopt -u nullglob
((${#played[@]} == 2)) || fail "expected two records (title, stage), found ${#played[@]}"
record=$(grep -l '^# stage ' "${played[@]}") || fail "no record has a \"# stage\" line"
line=$(sed -n 3p "$record")
[[ "$line" =~ ^"# stage "([0-9a-f]{16})" Test Road"$ ]] || fail "stage line: $line"
hash=${BASH_REMATCH[1]}
grep -q '^# result clear ' "$record" || fail "the stage's record is no clear: $(tail -n 2 "$record")"
[[ -f "$records/best-$hash.keys" ]] || fail "no best-$hash.keys: $(ls "$records")"
[[ ! -e "$records/best.keys" ]] || fail "the built-in stage got a best run from the test road"
cmp -s "$record" "$records/best-$hash.keys" || fail "best-$hash.keys is not the stage's record"
status=0
verdict=$("$REPLAY" "$record" --verify 2>&1) || status=$?
((status == 4)) || fail "--verify without the stage gave status $status: $verdict"
[[ "$verdict" == "$record: the record's stage \"Test Road\" ($hash) is not here" ]] ||
  fail "--verify without the stage said: $verdict"

start_game
"$X_TOOL" focus "$WINDOW"
await_shot title-again "no title menu on the second start" title
key s
await_shot list-again "S did not open the stage select again" first_lit
key Up
key Up
key Up
await_shot list-cleared "the list does not show the test road cleared" test_road_cleared
key BackSpace
await_shot title-back "Backspace did not go back to the title" title
differ=$(compare -metric AE "$WORK/title-before.png" "$WORK/title-back.png" null: 2>&1 || true)
[[ "$differ" == 0 ]] || fail "the title after the stage select differs in $differ pixels"
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"

GAME_ARGS=(--watch "$record" --speed 4)
start_game
await_shot watched "watching the record did not show the test road" on_test_road
for _ in $(seq 100); do  # the record is 7 s long: under 2 s at four times the speed
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.2
done
wait_exit
[[ "$STATUS" == 0 ]] || fail "the watch ended with status $STATUS: $(cat "$WORK/game.err")"
echo "stage select window test passed"
