#!/usr/bin/env bash
# A stage shared with its proof, in real windows and with the keyboard alone.
# The author's game: "New stage" in the stage select, a spike painted high
# above the road (the road itself stays a walk to the goal, so holding Right
# is a winning route), Save, then "Test from here" on the first column and
# Right held to GAME CLEAR: the stage is cleared by its author, its winning
# record kept beside it as author-HASH.keys. "Export" writes
# new-stage.srstage into the documents folder the desktop names.
# Another player's game, with fresh settings and data folders, finds the file
# in its downloads folder through "Open a stage...", installs it, lights it
# in the stage select, and the replay tool verifies its record there. A
# tampered copy named on the command line is refused in one line before any
# window opens, and nothing is installed.
source "$(dirname "$0")/lib.sh"
start_x
rm -rf "$WORK"/Documents* "$WORK"/Downloads* "$WORK/config-author" "$WORK/data-author"

# Where the desktop keeps documents and downloads, as user-dirs.dirs says.
user_dirs() {
  mkdir -p "$WORK/config" "$WORK/$1" "$WORK/$2"
  printf 'XDG_DOCUMENTS_DIR="%s"\nXDG_DOWNLOAD_DIR="%s"\n' "$WORK/$1" "$WORK/$2" \
    >"$WORK/config/user-dirs.dirs"
}

editor() {
  (($(count_lit "$1" 640x40+0+400) > 10000)) && (($(count_lit "$1" 640x36+0+444) > 100)) &&
    (($(count_lit "$1" 640x36+0+444) < 8000))
}
# A spike in column 10, row 3 (x 320..352, y 96..128), inside the cursor's
# outline; the editor scrolls only once the cursor passes the screen's middle.
spike_there() { editor "$1" && (($(count_lit "$1" 24x24+324+100) > 100)); }
# The proof's mark at the editor's top right, in green.
proven() { editor "$1" && (($(count_colour "$1" 200x20+440+0 00FF00) > 40)); }
stage_list() { (($(count_lit "$1" 640x40+0+440) < 3000)) && (($(count_lit "$1" 640x300+0+96) > 2000)); }
# The installed stage is the list's tenth entry, after the nine stages the
# game ships; with "New stage", "Open a stage..." and Back the list shows
# from its second entry, so it is in row nine (y 320), and the line below
# the list (y 418) says it was installed.
installed_lit() {
  stage_list "$1" && (($(count_colour "$1" 200x16+24+320 FFFF00) > 60)) &&
    (($(count_lit "$1" 400x16+120+418) > 100))
}
# "Open a stage...": its title and the one file, lit, in the first row.
file_list() { (($(count_colour "$1" 300x16+24+96 FFFF00) > 60)); }

# Waits for a file matching PATTERN for up to TRIES (100 unless set) times
# 0.2 s; fails with MESSAGE.
await_file() {
  for _ in $(seq "${TRIES:-100}"); do
    compgen -G "$1" >/dev/null && return 0
    sleep 0.2
  done
  fail "$2: $(ls -a "$(dirname "$1")" 2>&1)"
}

# The author.
user_dirs Documents Downloads
stages="$WORK/data/scroll-runner/stages"
start_game
"$X_TOOL" focus "$WINDOW"
key s
key Up Up Up Return  # round past Back and "Open a stage..." to "New stage"
await_shot author-editor "Enter on \"New stage\" did not open the editor" editor
key s s s  # ground, grass, hole, spike
key Right Right Right Right Right Right Right Right Right Right
key Up Up Up Up Up Up Up Up  # column 10, row 3
key space
await_shot author-spike "Space did not paint a spike" spike_there
key Return Down Down Down Down Down Down Down Return  # save
await_file "$stages/new-stage.stage" "no new-stage.stage"
key Left Left Left Left Left Left Left Left Left Left  # column 0
key Return Down Down Down Down Down Return  # test from here
sleep 0.5
xdotool keydown Right
# A round of some 550 passes: on a busy machine up to a minute.
TRIES=300 await_file "$stages/author-*.keys" "winning the test from the first column kept no proof"
xdotool keyup Right
await_shot author-proven "the editor does not say the stage is cleared by its author" proven
proof=$(compgen -G "$stages/author-*.keys")
hash=$(basename "$proof" .keys)
hash=${hash#author-}
grep -qx "# stage $hash New stage" "$proof" || fail "the proof names another stage: $(head -n 3 "$proof")"
grep -q '^# result clear ' "$proof" || fail "the proof is no clear: $(tail -n 2 "$proof")"
key Return Down Down Down Down Down Down Down Down Return  # export
await_file "$WORK/Documents/new-stage.srstage" "Export wrote no new-stage.srstage"
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the author's window gave status $STATUS"
shared="$WORK/Documents/new-stage.srstage"
cmp -s <(sed -n '/^--- record ---$/,$p' "$shared" | tail -n +2) "$proof" ||
  fail "the exported file does not hold the proof after its stage"

# Another player: fresh settings and data, the file in their downloads.
mv "$WORK/config" "$WORK/config-author"
mv "$WORK/data" "$WORK/data-author"
user_dirs Documents-2 Downloads-2
cp "$shared" "$WORK/Downloads-2/"
start_game
"$X_TOOL" focus "$WINDOW"
key s
key Up Up Return  # round past Back to "Open a stage..."
await_shot player-files "\"Open a stage...\" does not list the downloaded file" file_list
key Return
await_shot player-installed "the installed stage is not lit in the stage select" installed_lit
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the player's window gave status $STATUS"
cmp -s "$stages/new-stage.stage" "$WORK/data-author/scroll-runner/stages/new-stage.stage" ||
  fail "the installed stage differs from the author's"
cmp -s "$stages/author-$hash.keys" "$proof" || fail "the installed proof differs from the author's"
verdict=$("$REPLAY" "$stages/author-$hash.keys" --verify 2>&1) ||
  fail "the installed proof does not verify: $verdict"
[[ "$verdict" == *" result clear "* ]] || fail "--verify said: $verdict"

# A copy whose stage changed after the win: one line, no window, nothing new.
sed 's/^\(name-en .*\)$/\1/; 0,/^\.\.\.\.\.\.\.\.\.\./s//6666666666/' "$shared" \
  >"$WORK/Downloads-2/changed.srstage"
before=$(ls "$stages")
status=0
said=$("$GAME" "$WORK/Downloads-2/changed.srstage" 2>&1) || status=$?
((status == 2)) || fail "the changed stage gave status $status: $said"
[[ "$said" == "scroll-runner: "*"changed.srstage: the stage was changed after its win" &&
  "$said" != *$'\n'* ]] || fail "the changed stage said: $said"
[[ "$(ls "$stages")" == "$before" ]] || fail "the changed stage left files: $(ls "$stages")"
echo "shared stage window test passed"
