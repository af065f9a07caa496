#!/usr/bin/env bash
# A stage's names written in a real window: the editor's menu entry "Name"
# opens the names; the keyboard types the English one (the S and P in it
# type letters, never opening the stage select or pausing), Enter finishes,
# and "Save" writes the stage under that name. The Japanese name stays as
# it was. Then in Japanese, a kana picked from the grid goes into the
# Japanese name, and the stage saves with it. The pictures of the
# names (editor-names-en.png, editor-names-ja.png in WORK) are for the
# player's documentation.
source "$(dirname "$0")/lib.sh"
start_x
stages="$WORK/data/scroll-runner/stages"
mkdir -p "$WORK/config/scroll-runner"
printf '[display]\nlanguage = en\n' >"$WORK/config/scroll-runner/settings.ini"

editor() { (($(count_lit "$1" 640x40+0+400) > 10000)); }
# The names: black but for the texts, the lit English name's line in yellow.
names() {
  (($(count_lit "$1" 640x40+0+400) < 6000)) && (($(count_colour "$1" 400x20+190+82 FFFF00) > 20))
}
typed() { names "$1" && (($(count_colour "$1" 120x20+200+82 FFFF00) > 150)); }

start_game
"$X_TOOL" focus "$WINDOW"
key s
key Up Up Return
await_shot "names-editor" "Enter on \"New stage\" did not open the editor" editor
key Return Down Down Down Down Down Down Down Down Return  # the menu's "Name"
await_shot "names-open" "\"Name\" did not open the names" names
for _ in $(seq 9); do key BackSpace; done
xdotool type --window "$WINDOW" --delay 120 "Spiky Steps" 2>/dev/null || true
await_shot "editor-names-en" "the typed name is not shown" typed
key Return  # done: back in the menu on "Name"
key Up Return  # save
for _ in $(seq 50); do
  [[ -e "$stages/spiky-steps.stage" ]] && break
  sleep 0.2
done
[[ -e "$stages/spiky-steps.stage" ]] || fail "no spiky-steps.stage: $(ls -a "$stages" 2>&1)"
grep -qx 'name-en Spiky Steps' "$stages/spiky-steps.stage" ||
  fail "the English name: $(grep name- "$stages/spiky-steps.stage")"
grep -qx 'name-ja 新しいステージ' "$stages/spiky-steps.stage" ||
  fail "the Japanese name changed: $(grep name- "$stages/spiky-steps.stage")"
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"

# In Japanese, by the grid: the Japanese name's line chosen, the commands'
# page turned twice to the kana, one picked and the name finished on its line.
printf '[display]\nlanguage = ja\n' >"$WORK/config/scroll-runner/settings.ini"
ja_names() { (($(count_lit "$1" 640x40+0+400) < 6000)) && (($(count_colour "$1" 400x20+190+110 FFFF00) > 20)); }
start_game
"$X_TOOL" focus "$WINDOW"
key s
key Up Up Return
await_shot "names-editor-ja" "Enter on \"New stage\" did not open the editor" editor
key Return Down Down Down Down Down Down Down Down Return
await_shot "names-open-ja" "\"Name\" did not open the names" names
key Down Return    # the Japanese name written
key Up Up Right Right Return Return  # round to the commands: the page, twice
key Down Down Down Return  # past the names' lines to the kana's first row: う
await_shot "editor-names-ja" "no kana picked into the Japanese name" ja_names
key Up Return      # the Japanese name's line: done
key Up Return      # save
for _ in $(seq 50); do
  [[ -e "$stages/new-stage.stage" ]] && break
  sleep 0.2
done
grep -qx 'name-ja 新しいステージう' "$stages/new-stage.stage" ||
  fail "the Japanese name: $(grep name- "$stages/new-stage.stage" 2>&1)"
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
