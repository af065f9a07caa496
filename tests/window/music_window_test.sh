#!/usr/bin/env bash
# Music in the real window, written by SDL's disk audio driver (16-bit mono,
# 22050 Hz): the title's tune from the start with no key pressed, on through
# the start of a round, silent while the pause menu holds the round, and on
# again when it goes on.
source "$(dirname "$0")/lib.sh"
start_x

audio="$WORK/audio.raw"
rm -f "$audio"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
GAME_ARGS=(--settings "$WORK/settings.ini")
printf '[sound]\nvolume = 0\n' >"$WORK/settings.ini"  # the music alone
bytes_per_second=44100

written() { stat -c %s "$audio" 2>/dev/null || echo 0; }
await_bytes() {
  for _ in $(seq 200); do
    (($(written) >= $1)) && return 0
    sleep 0.05
  done
  fail "the sound device wrote $(written) bytes, not $1"
}
silent() { cmp -s -n "$(($2 - $1))" -i "$1:0" "$audio" /dev/zero; }
round_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
pause_menu() { (($(count_colour "$1" 56x16+292+128 FFFFFF) > 40)); }
resumed() { round_shown "$1" && ! pause_menu "$1"; }
# Sound somewhere in the second from FROM on.
heard_second() {
  await_bytes $(($1 + bytes_per_second))
  ! silent "$1" $(($1 + bytes_per_second))
}

start_game
"$X_TOOL" focus "$WINDOW"
await_bytes $((bytes_per_second / 2))
heard_second "$(written)" || fail "no music on the title"

key Return
await_shot round "Enter did not start a round" round_shown
heard_second "$(written)" || fail "no music in the round"

key Escape
await_shot paused "Esc did not show the pause menu" pause_menu
sleep 0.2  # the fade is 20 ms; the device writes a buffer ahead
paused=$(written)
await_bytes $((paused + bytes_per_second))
silent "$paused" $((paused + bytes_per_second)) || fail "music while the round is paused"

key Escape
await_shot resumed "Esc did not resume the round" resumed
heard_second "$(written)" || fail "no music once the round goes on"

"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
grep -E "no sound|not loaded" "$WORK/game.err" && fail "the music did not play: $(cat "$WORK/game.err")"
echo "music window test passed"
