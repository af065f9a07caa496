#!/usr/bin/env bash
# A settings file that binds no key to confirm, nor to jump: Return still
# starts a round, and one line says so and names the file.
source "$(dirname "$0")/lib.sh"
start_x

printf '[keys]\nconfirm =\njump =\n' >"$WORK/settings.ini"
GAME_ARGS=(--settings "$WORK/settings.ini")
round_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }

start_game
"$X_TOOL" focus "$WINDOW"
tap Return
await_shot round "Return did not start a round" round_shown
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
line="scroll-runner: $WORK/settings.ini binds no key to confirm; Return confirms for this session, so that a round can start (confirm = under [keys] binds one)"
grep -qxF "$line" "$WORK/game.err" || fail "no line about confirm: $(cat "$WORK/game.err")"
[[ "$(cat "$WORK/settings.ini")" == "$(printf '[keys]\nconfirm =\njump =')" ]] ||
  fail "the settings file changed: $(cat "$WORK/settings.ini")"
echo "no confirm window test passed"
