#!/usr/bin/env bash
# Broken and missing images: the game names each problem in one line, starts,
# and plays on with those pictures invisible.
source "$(dirname "$0")/lib.sh"
# A copy of the game with no assets folder beside it, started in a folder
# holding broken images, so nothing good can be found for them.
mkdir -p "$WORK/bin" "$WORK/cwd"
cp "$GAME" "$WORK/bin/scroll-runner"
GAME="$WORK/bin/scroll-runner"
GAME_CWD="$WORK/cwd"
: >"$GAME_CWD/kusa.png"                                      # empty
printf 'just some text\n' >"$GAME_CWD/ti.png"               # not a PNG
convert -size 64x64 xc:red "$GAME_CWD/dai.png"               # wrong size: still drawn
convert -size 32x32 xc:blue "$WORK/full.png"
head -c 60 "$WORK/full.png" >"$GAME_CWD/ana.png"             # truncated
convert -size 4097x1 xc:gray "$GAME_CWD/toge.png"            # over 4096 pixels a side
# hito.png and the logo are missing altogether.

start_x
start_game
menu_text_shown() { (($(count_colour "$1" 112x16+250+200 FFFF00) > 100)); }
# Only the wrong-size platform image is drawn: red 64x64 blocks in row 7.
platforms_shown() { (($(count_colour "$1" 640x32+0+224 FF0000) > 5000)); }
await_shot menu "the menu text is missing" menu_text_shown
# Without hito.png the window keeps the desktop's default icon.
! "$X_TOOL" icon "$WINDOW" "$WORK/icon.pam" || fail "the window has an icon without hito.png"
key Return
await_shot play "the platform image was not drawn" platforms_shown
(($(count_lit play 640x96+0+384) == 0)) || fail "broken ground images were drawn"
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "status $STATUS"

for name in hito.png kusa.png ti.png ana.png toge.png もじすくろーる.png; do
  [[ $(grep -c "$name" "$WORK/game.err") == 1 ]] ||
    fail "expected one line naming $name: $(cat "$WORK/game.err")"
done
grep -q 'toge.png: image too large: 4097x1 pixels' "$WORK/game.err" ||
  fail "the oversized image was not refused by its size: $(cat "$WORK/game.err")"
[[ $(grep -c 'image "' "$WORK/game.err") == 6 ]] || fail "expected six image lines: $(cat "$WORK/game.err")"
! grep -q "dai.png" "$WORK/game.err" || fail "a good PNG of another size was refused"

# Without its font the game cannot draw a word: it says so and fails. The
# font is hidden in a private mount namespace, which needs root; elsewhere
# the kit's own tests cover this.
if unshare -m true 2>/dev/null; then
  mkdir -p "$WORK/nofont"
  status=0
  unshare -m bash -c 'mount --bind "$1" /usr/share/fonts/opentype/unifont && exec "$2"' \
    _ "$WORK/nofont" "$GAME" >"$WORK/nofont.out" 2>"$WORK/nofont.err" || status=$?
  [[ $status == 1 ]] || fail "without the font: status $status"
  [[ $(wc -l <"$WORK/nofont.err") == 1 ]] || fail "without the font: $(cat "$WORK/nofont.err")"
  grep -q "unifont_jp.otf" "$WORK/nofont.err" || fail "the message does not name the font"
else
  echo "no mount namespace here: the missing-font case is left to the kit's tests"
fi
echo "bad assets window test passed"
