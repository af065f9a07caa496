#!/usr/bin/env bash
# The very first start, with no settings file and no --settings: the window
# asks for the language before the title. Down and Enter choose English; the
# commented default file is written at once with language = en, and the
# title speaks English. The next start reads that file and goes straight to
# the English title.
source "$(dirname "$0")/lib.sh"
start_x
settings="$WORK/config/scroll-runner/settings.ini"

# The question, and which of its two entries (x 288; 日本語 at y 220,
# English at y 260) is lit.
question_shown() { (($(count_colour "$1" 640x16+0+160 FFFFFF) > 300)); }
japanese_lit() { question_shown "$1" && (($(count_colour "$1" 72x16+264+220 FFFF00) > 60)); }
english_lit() {
  question_shown "$1" && (($(count_colour "$1" 80x16+264+260 FFFF00) > 60)) &&
    (($(count_colour "$1" 72x16+264+220 FFFF00) == 0))
}
# The title menu as the replay tool draws it in English: the window shows the
# same picture, pixel for pixel (the lit "Start" with its marker, no logo
# cut by a question).
printf '1\n' >"$WORK/menu.keys"
"$REPLAY" "$WORK/menu.keys" --language en --shot "1:$WORK/english-title.png"
english_title() { compare -metric AE "$WORK/english-title.png" "$WORK/$1.png" null: 2>/dev/null; }

FIRST_START=1 start_game
await_shot question "no language question on the first start" japanese_lit
[[ ! -e "$settings" ]] || fail "the question was answered before any key: $(cat "$settings")"
key Down
await_shot question-english "Down did not light English" english_lit
[[ ! -e "$settings" ]] || fail "Down alone wrote the settings: $(cat "$settings")"
key Return
await_shot title "Enter on English did not show the English title" english_title
# Written at once, while the game runs.
[[ -f "$settings" ]] || fail "the choice was not saved while the game runs"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after the choice"
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
cp "$settings" "$WORK/chosen.ini"

# The next start reads the file: the English title, and the file as it was.
start_game
await_shot second "the second start did not open on the English title" english_title
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
cmp -s "$settings" "$WORK/chosen.ini" || fail "the second start changed the settings file"

# The chosen file is the commented default file with language = en: a start
# with a settings path of its own writes that default file when it ends.
rm -f "$WORK/defaults.ini"  # written afresh by this build, not left from a run before
GAME_ARGS=(--settings "$WORK/defaults.ini" --no-record)
start_game
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
grep -qxF "language = ja" "$WORK/defaults.ini" || fail "no default language: $(cat "$WORK/defaults.ini")"
sed 's/^language = ja$/language = en/' "$WORK/defaults.ini" >"$WORK/expected.ini"
diff "$WORK/expected.ini" "$settings" >"$WORK/settings.diff" ||
  fail "the first start's file is not the default file with language = en: $(cat "$WORK/settings.diff")"
grep -q "^# " "$settings" || fail "the file lost its comments"
grep -E "not saved|cannot" "$WORK/game.err" && fail "a save failed: $(cat "$WORK/game.err")"
echo "first start window test passed"
