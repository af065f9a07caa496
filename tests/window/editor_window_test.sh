#!/usr/bin/env bash
# The stage editor in a real window, with the keyboard alone: S opens the
# stage select, Up three times (round past Back and "Open a stage...")
# lights "New stage", Enter opens
# the editor on a new stage. S takes the next tile (ground, grass, hole,
# spike), Space paints a spike over the start's right, the menu undoes and
# redoes it, and "Save" writes new-stage.stage into the player's stages
# folder, laid out with its tables. Back and "Leave the editor" go to the
# stage select, which now lists the saved stage before "New stage". Run
# in Japanese and then in English, each run leaves a picture of the editor
# (editor-ja.png, editor-en.png in WORK) for the player's documentation.
source "$(dirname "$0")/lib.sh"
start_x
stages="$WORK/data/scroll-runner/stages"

# The editor: the stage's ground along the bottom under a black status
# band (y 442 on) that holds text, the tile strip's shade at the top left.
editor() {
  (($(count_lit "$1" 640x40+0+400) > 10000)) && (($(count_lit "$1" 640x36+0+444) > 100)) &&
    (($(count_lit "$1" 640x36+0+444) < 8000))
}
# The editor's menu: a black box on the right with a lit (yellow) entry.
editor_menu() { editor "$1" && (($(count_colour "$1" 300x240+320+50 FFFF00) > 40)); }
# A spike drawn in column 3, row 10 (x 96..128, y 320..352), inside the
# cursor's outline.
spike_there() { editor "$1" && (($(count_lit "$1" 24x24+100+324) > 100)); }
no_spike() { editor "$1" && (($(count_lit "$1" 24x24+100+324) == 0)); }
stage_list() { (($(count_lit "$1" 640x96+0+384) < 2000)); }
# Back from the editor the cursor is on the list's tenth entry, after the
# nine stages the game ships: now the saved stage, whose row has a length at
# x 300. With "New stage", "Open a stage..." and Back the list has thirteen
# entries and shows from its second, so that entry is in row nine (y 320).
saved_lit() {
  stage_list "$1" && (($(count_colour "$1" 200x16+24+320 FFFF00) > 60)) &&
    (($(count_lit "$1" 80x16+300+320) > 30))
}

build_a_stage() {
  local lang=$1
  start_game
  "$X_TOOL" focus "$WINDOW"
  key s
  key Up Up Up Return
  await_shot "editor-$lang-new" "Enter on \"New stage\" did not open the editor" editor
  key s s s         # ground, grass, hole, spike
  key Right Right Right Up  # column 3, row 10
  key space
  await_shot "editor-$lang" "Space did not paint a spike" spike_there
  key Return Return  # the menu's first entry: undo
  await_shot "editor-$lang-undone" "Undo did not take the spike away" no_spike
  key Down Return    # redo
  key BackSpace
  await_shot "editor-$lang-redone" "Redo did not bring the spike back" spike_there
  key Return Down Down Down Down Down Down Down Return  # save
  for _ in $(seq 50); do
    [[ -e "$stages/new-stage.stage" ]] && break
    sleep 0.2
  done
  [[ -e "$stages/new-stage.stage" ]] || fail "no new-stage.stage: $(ls -a "$stages" 2>&1)"
  key BackSpace Return  # back opens the menu on "Leave the editor"
  await_shot "editor-$lang-list" "the stage select does not light the saved stage" saved_lit
  "$X_TOOL" close "$WINDOW"
  wait_exit
  [[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
}

build_a_stage ja
grep -qx 'grid 40' "$stages/new-stage.stage" || fail "no grid line: $(head "$stages/new-stage.stage")"
row=$(grep -xE '[.1-7]{40}' "$stages/new-stage.stage" | sed -n 11p)
[[ "$row" == "...6.................................77." ]] || fail "row 10 is $row"
grep -q '^zone 64 128 288 352$' "$stages/new-stage.stage" ||
  fail "no zone over the spike: $(grep zone "$stages/new-stage.stage")"
grep -q '^goal ' "$stages/new-stage.stage" || fail "no goal line"

# Again in English, into an empty stages folder.
printf '[display]\nlanguage = en\n' >"$WORK/config/scroll-runner/settings.ini"
rm "$stages/new-stage.stage"
build_a_stage en
