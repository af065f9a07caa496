#!/usr/bin/env bash
# Pictures of the game's screens, for people to look at, saved as
# docs/screens/NAME.png: the game played in a private 640x480 X server with
# real key events, so each PNG is the game's own 640 x 480 picture at 1x.
#
#   scripts/screenshots.sh [BUILD]     # BUILD: a built tree, default build/release
#
# Needs the game, the replay tool and x-window-tool built in BUILD, and Xvfb, xdotool and
# ImageMagick (scripts/packages.txt). Each screen is waited for before it is
# taken; a screen that never comes fails the script and saves nothing more.
# A picture replaces the one in docs/screens/ only once it is whole. The two
# pause menus sit over the round wherever it had got to when the pause came,
# so they differ a little from run to run; every other picture comes out the
# same, byte for byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
export GAME="$build/scroll-runner" X_TOOL="$build/tests/x-window-tool"
REPLAY="$build/scroll-runner-replay"
export WORK="$build/screenshots"
for program in "$GAME" "$X_TOOL" "$REPLAY"; do
  [[ -x "$program" ]] || { echo "screenshots.sh: build $program first" >&2; exit 2; }
done
mkdir -p "$WORK"
source "$root/tests/window/lib.sh"
out="$root/docs/screens"
mkdir -p "$out"

# The shot NAME, without the time stamps ImageMagick writes, so that the same
# picture gives the same bytes; written beside its place, then renamed.
save() {
  local name=$1 partial="$out/.$1.png.partial"
  convert "$WORK/$name.png" -strip "PNG24:$partial" || fail "cannot write $partial"
  mv -f "$partial" "$out/$name.png" || fail "cannot rename $partial"
  echo "docs/screens/$name.png"
}

# What each screen shows, by a few pixels of it (coordinates from the screens'
# code: 16 px text, white FFFFFF, the lit entry yellow FFFF00).
question_shown() { (($(count_colour "$1" 40x16+288+220 FFFF00) > 30)); }
title_shown() { (($(count_lit "$1" 260x110+190+80) > 1000)); }
options_shown() { (($(count_colour "$1" 120x16+160+112 FFFF00) > 30)); }
controls_waiting() { (($(count_colour "$1" 640x16+0+400 FFFF00) > 100)); }
round_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
pause_menu() { (($(count_colour "$1" 56x16+292+128 FFFFFF) > 40)); }
# The stage select: its heading centred at y 48, the first stage's row lit.
stage_select_shown() {
  (($(count_lit "$1" 640x96+0+384) < 2000)) && (($(count_colour "$1" 100x16+270+48 FFFFFF) > 40)) &&
    (($(count_colour "$1" 200x16+24+96 FFFF00) > 60))
}
instructions_shown() { (($(count_colour "$1" 640x16+0+0 FFFFFF) + $(count_colour "$1" 640x16+0+90 FFFFFF) > 100)); }

# A game started with the settings file holding TEXT.
start_with() {
  printf '%s' "$1" >"$WORK/settings.ini"
  GAME_ARGS=(--settings "$WORK/settings.ini" --no-record)
  start_game
  "$X_TOOL" focus "$WINDOW"
}

close_game() {
  "$X_TOOL" close "$WINDOW"
  wait_exit
  [[ "$STATUS" == 0 ]] || fail "closing the game gave status $STATUS"
}

# Walks a moment into a round and pauses: the menu sits over the stage.
pause_a_round() {
  key Return
  await_shot "$1-round" "no round after Enter" round_shown
  xdotool keydown Right
  sleep 0.5
  xdotool keyup Right
  key Escape
  await_shot "$1" "Esc did not show the pause menu" pause_menu
}

start_x

# The very first start: no settings file at all.
GAME_ARGS=(--no-record)
FIRST_START=1 start_game
await_shot first-start "no language question on the first start" question_shown
save first-start
close_game

english=$'[display]\nlanguage = en\n'
start_with "$english"
await_shot en-title "no title" title_shown
save en-title
key Down Return
await_shot en-instructions "no instructions" instructions_shown
save en-instructions
key BackSpace Up
await_shot en-title-again "no title after the instructions" title_shown
key Tab
await_shot en-options "Tab did not open the options" options_shown
save en-options
for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do key Down; done
key Return
for _ in 1 2 3 4; do key Down; done
key Return
await_shot en-controls-waiting "the controls screen is not waiting for a key" controls_waiting
save en-controls-waiting
key Escape Escape Escape
await_shot en-title-back "no title after the options" title_shown
pause_a_round en-pause-menu
save en-pause-menu
close_game

start_with ""
await_shot ja-title "no title" title_shown
save ja-title
pause_a_round ja-pause-menu
save ja-pause-menu
close_game

start_with $'[keys]\njump = Z\n'
key Down Return
await_shot ja-instructions-jump-z "no instructions" instructions_shown
save ja-instructions-jump-z
close_game

# The stage select in both languages, First Steps cleared: its winning
# record is the player's best run there.
first_steps=$(sed -n 's/^# stage \([0-9a-f]\{16\}\) .*/\1/p' "$root/stages/records/01-first-steps.keys")
[[ -n "$first_steps" ]] || fail "stages/records/01-first-steps.keys names no stage"
mkdir -p "$WORK/data/scroll-runner/records"
cp "$root/stages/records/01-first-steps.keys" \
  "$WORK/data/scroll-runner/records/best-$first_steps.keys"
for language in en ja; do
  if [[ $language == en ]]; then start_with "$english"; else start_with ""; fi
  await_shot "$language-title-stages" "no title" title_shown
  key s
  await_shot "$language-stage-select" "S did not open the stage select" stage_select_shown
  save "$language-stage-select"
  close_game
done

# Two of the game's stages in play, drawn by the replay tool from their
# winning scripts: the first new stage and the last.
play_shot() {
  local stage=$1 pass=$2 name=$3
  "$REPLAY" "$root/stages/$stage.keys" --stage "$root/stages/$stage.stage" --language en \
    --shot "$pass:$WORK/$name.png" || fail "the replay tool drew no $name"
  save "$name"
}
play_shot 01-first-steps 250 en-stage-first-steps
play_shot 08-spike-castle 1000 en-stage-spike-castle

# Motion on ([display] motion), drawn by the replay tool in both languages:
# the run cycle, the hero facing left, the jump, the loss's beat at its
# flash, and GAME OVER fading in after it. A round on the shipped stage: run
# right, turn left, jump, then on to the first spikes (lost in pass 174).
printf '1\n1 enter\n70 right\n12 left\n1 right space\n20 right\n400 right\n' >"$WORK/motion.keys"
motion_shots() {
  local language=$1
  shift
  local shots=() pair
  for pair in "$@"; do shots+=(--shot "${pair%%:*}:$WORK/${pair#*:}.png"); done
  "$REPLAY" "$WORK/motion.keys" --motion on --language "$language" "${shots[@]}" ||
    fail "the replay tool drew no motion pictures"
}
for language in en ja; do
  motion_shots "$language" "50:motion-run-$language" "82:motion-left-$language" \
    "90:motion-jump-$language" "177:motion-beat-$language" "208:motion-game-over-$language"
  for name in run left jump beat game-over; do save "motion-$name-$language"; done
done
# The hero's pictures side by side, four times their size: the run cycle's
# four, facing left, rising, coming down (his box from the trace of each pass).
"$REPLAY" "$WORK/motion.keys" --motion on --trace "$WORK/motion.trace" \
  --shot 40:"$WORK/cycle-1.png" --shot 45:"$WORK/cycle-2.png" --shot 50:"$WORK/cycle-3.png" \
  --shot 55:"$WORK/cycle-4.png" --shot 82:"$WORK/cycle-5.png" --shot 90:"$WORK/cycle-6.png" \
  --shot 104:"$WORK/cycle-7.png" || fail "the replay tool drew no run cycle"
cells=()
for i in 1 2 3 4 5 6 7; do
  pass=$(sed -n "s/^\(40\|45\|50\|55\|82\|90\|104\) .*/&/p" "$WORK/motion.trace" | sed -n "${i}p")
  read -r _ _ _ y _ x _ <<<"$pass"
  convert "$WORK/cycle-$i.png" -crop "48x48+$((${x%.*} - 8))+$((${y%.*} - 12))" +repage \
    -scale 400% "$WORK/cycle-cell-$i.png" || fail "cannot cut the hero out of pass $i"
  cells+=("$WORK/cycle-cell-$i.png")
done
convert "${cells[@]}" +append "$WORK/motion-run-cycle.png" || fail "cannot join the run cycle"
save motion-run-cycle
