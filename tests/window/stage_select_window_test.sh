#!/usr/bin/env bash
# The stage select, in a real window: a player's own stage file in the data
# folder's stages/ is offered beside the game's; S on the title opens the
# list, Up (round past "back" and "new stage") lights the player's stage,
# the list's last, Enter plays it, and holding Right
# reaches its goal. The round's record names the stage in its "# stage"
# line, its best run is kept under the stage's hash, and the replay tool
# verifies it with the stage in the player's folder or named with --stage;
# without the stage it says so in one line naming it. Started again, the
# list shows the stage cleared with its best time, and going back leaves the
# title exactly as it was. Watching the record plays it on its stage, found
# in the player's folder or named with --stage, and says in one line that the
# stage is missing when it is in neither; a record of one of the game's own
# stage files is watched to its end. One of the game's own stages chosen
# from the list shows its picture, and its record names it and verifies.
source "$(dirname "$0")/lib.sh"
start_x
stage_file="$(dirname "$0")/stages/test-road.stage"
stages="$WORK/data/scroll-runner/stages"
records="$WORK/data/scroll-runner/records"
mkdir -p "$stages"
cp "$stage_file" "$stages/"

title() { (($(count_colour "$1" 160x16+240+200 FFFF00) > 40)); }
# The list: no stage drawn, its title centred at y 48, the built-in stage
# in the first row (y 96), the game's ten stage files after it, and the
# player's after them, then "New stage" and Back: thirteen entries, so with
# the player's lit from below the list starts at its third entry and the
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
# The best run is the record as it stood when GAME CLEAR appeared: the same
# start and the same clear, closed on that pass.
best_run="$records/best-$hash.keys"
cmp -s <(head -n 3 "$record") <(head -n 3 "$best_run") || fail "best-$hash.keys is not the stage's record"
clear_line=$(grep '^# result clear ' "$record")
grep -qxF "$clear_line" "$best_run" || fail "best-$hash.keys does not end with the record's clear"
nowhere="$WORK/no-stages"  # a player's data folder without the stage
mkdir -p "$nowhere"
status=0
verdict=$(XDG_DATA_HOME="$nowhere" "$REPLAY" "$record" --verify 2>&1) || status=$?
((status == 4)) || fail "--verify without the stage gave status $status: $verdict"
missing="$record: the record's stage \"Test Road\" ($hash) is not here"
[[ "$verdict" == "$missing" ]] || fail "--verify without the stage said: $verdict"
verdict=$("$REPLAY" "$record" --verify 2>&1) ||
  fail "--verify with the stage in the player's folder failed: $verdict"
[[ "$verdict" == "$record: "*" result clear "* ]] || fail "--verify said: $verdict"
verdict=$(XDG_DATA_HOME="$nowhere" "$REPLAY" "$record" --verify --stage "$stage_file" 2>&1) ||
  fail "--verify --stage failed: $verdict"
[[ "$verdict" == "$record: "*" result clear "* ]] || fail "--verify --stage said: $verdict"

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

# One of the game's own stages, First Steps, the list's second row: chosen
# and left alone, its round shows nothing above the platforms' row (the
# first stage has spikes up there on every screen) until its first hole ends
# it after 5.5 s. Its record names it and verifies with the tool, which finds
# the stage among the game's files.
second_lit() { stage_list "$1" && (($(count_colour "$1" 200x16+24+124 FFFF00) > 60)); }
on_first_steps() {
  (($(count_lit "$1" 640x96+0+384) > 15000)) && (($(count_lit "$1" 640x224+0+0) == 0))
}
first_steps_hash=$(sed -n 's/^# stage \([0-9a-f]\{16\}\) First Steps$/\1/p' \
  "$(dirname "$0")/../../stages/records/01-first-steps.keys")
[[ -n "$first_steps_hash" ]] || fail "no First Steps hash in stages/records/01-first-steps.keys"
before=("$records"/2*.keys)
start_game
"$X_TOOL" focus "$WINDOW"
await_shot title-third "no title menu on the third start" title
key s
await_shot list-third "S did not open the stage select a third time" first_lit
key Down
await_shot list-second "Down did not light First Steps" second_lit
key Return
await_shot first-steps "choosing First Steps did not start a round on it" on_first_steps
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window on First Steps gave status $STATUS"
first_steps_record=""
for file in "$records"/2*.keys; do
  [[ " ${before[*]} " == *" $file "* ]] && continue
  grep -qx "# stage $first_steps_hash First Steps" "$file" && first_steps_record=$file
done
[[ -n "$first_steps_record" ]] || fail "no new record names First Steps: $(ls "$records")"
verdict=$(XDG_DATA_HOME="$nowhere" "$REPLAY" "$first_steps_record" --verify 2>&1) ||
  fail "--verify of the First Steps record failed: $verdict"

GAME_ARGS=(--watch "$record" --speed 4)
start_game
await_shot watched "watching the record did not show the test road" on_test_road
for _ in $(seq 100); do  # the record is 7 s long: under 2 s at four times the speed
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.2
done
wait_exit
[[ "$STATUS" == 0 ]] || fail "the watch ended with status $STATUS: $(cat "$WORK/game.err")"

# Without the stage the watch is refused before any window opens.
status=0
said=$(XDG_DATA_HOME="$nowhere" "$GAME" --watch "$record" 2>&1) || status=$?
((status == 2)) || fail "watching without the stage gave status $status: $said"
# One line; the game shortens a long path.
[[ "$said" == "scroll-runner: "*": the record's stage \"Test Road\" ($hash) is not here" &&
  "$said" != *$'\n'* ]] || fail "watching without the stage said: $said"
# Named on the command line, the stage is found again.
rm "$stages/test-road.stage"
GAME_ARGS=(--watch "$record" --speed 4 --stage "$stage_file")
start_game
await_shot watched-named "watching with --stage did not show the test road" on_test_road
watch_to_end() {
  for _ in $(seq 150); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.2
  done
  wait_exit
  [[ "$STATUS" == 0 ]] || fail "the watch of $1 ended with status $STATUS: $(cat "$WORK/game.err")"
  # A check that differs would be a line of the watch's.
  [[ ! -s "$WORK/game.err" ]] || fail "the watch of $1 said: $(cat "$WORK/game.err")"
}
watch_to_end "$record"
# A record of a stage the game ships (First Steps, 7 s) finds it beside the game.
shipped_record="$(dirname "$0")/../../stages/records/01-first-steps.keys"
GAME_ARGS=(--watch "$shipped_record" --speed 4)
start_game
watch_to_end "$shipped_record"
echo "stage select window test passed"
