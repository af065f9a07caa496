#!/usr/bin/env bash
# A first session, with an empty config folder: no settings file and no
# folder of the game's in it yet. M and F11 are in settings.ini while the
# game still runs, in the commented default file, and closing the game
# keeps them there.
source "$(dirname "$0")/lib.sh"
start_x

mkdir -p "$WORK/config"
settings="$WORK/config/scroll-runner/settings.ini"

# Waits (up to 30 s: a busy machine writes late) for the file to hold LINE
# while the game runs.
await_line() {
  local line=$1 message=$2
  for _ in $(seq 300); do
    grep -qxF "$line" "$settings" 2>/dev/null && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before: $message"
    sleep 0.1
  done
  fail "$message (the folder holds: $(ls -A "$WORK/config" "$WORK/config/scroll-runner" 2>&1))"
}

start_game
"$X_TOOL" focus "$WINDOW"
tap m
await_line "mute = on" "M was not saved as mute = on while the game runs"
tap F11
await_line "fullscreen = on" "F11 was not saved as fullscreen = on while the game runs"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game is no longer running"
# The default file, with the two choices in it.
grep -qxF "# Scroll Runner settings. Lines starting with # are comments; delete a line" \
  "$settings" || fail "settings.ini is not the commented default file: $(cat "$settings")"
for line in "volume = 80" "scaling = integer" "jump = Space" "record = on"; do
  grep -qxF "$line" "$settings" || fail "settings.ini lacks '$line': $(cat "$settings")"
done

"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
# The default file written at the end never replaces the choices.
grep -qxF "mute = on" "$settings" || fail "mute = on is gone after the game ended"
grep -qxF "fullscreen = on" "$settings" || fail "fullscreen = on is gone after the game ended"
(($(grep -c "^mute = " "$settings") == 1)) || fail "mute is set twice: $(cat "$settings")"
leftovers=$(ls -A "$WORK/config/scroll-runner" | grep -vx "settings.ini" || true)
[[ -z "$leftovers" ]] || fail "files left beside settings.ini: $leftovers"
grep -E "not saved|cannot" "$WORK/game.err" && fail "a save failed: $(cat "$WORK/game.err")"
grep -qx "scroll-runner: *" "$WORK/game.err" && fail "an empty log line: $(cat "$WORK/game.err")"
echo "settings saved window test passed"
