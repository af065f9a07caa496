#!/usr/bin/env bash
# Sound in the real window, written by SDL's disk audio driver into a file at
# the pace of a real device (16-bit mono, 22050 Hz): nothing before the first
# key, the menu's choice, quiet while the hero stands, the jump heard, and M
# silencing the next jump and saving the choice.
source "$(dirname "$0")/lib.sh"
start_x

audio="$WORK/audio.raw"
rm -f "$audio"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
GAME_ARGS=(--settings "$WORK/settings.ini")
# The effects alone: the music is heard in music_window_test.sh.
printf '[sound]\nmusic = 0\n' >"$WORK/settings.ini"
bytes_per_second=44100

written() { stat -c %s "$audio" 2>/dev/null || echo 0; }
# Waits until the file holds at least N bytes; a busy machine writes late.
await_bytes() {
  for _ in $(seq 200); do
    (($(written) >= $1)) && return 0
    sleep 0.05
  done
  fail "the sound device wrote $(written) bytes, not $1"
}
# The first byte from FROM on that is not silence, or nothing. (cmp counts
# bytes from 1 and stops at the first difference, or says EOF.)
first_sound() {
  local differ
  differ=$(cmp -i "$1:0" "$audio" /dev/zero 2>/dev/null || true)
  [[ $differ =~ byte\ ([0-9]+) ]] && echo $(($1 + BASH_REMATCH[1] - 1))
  return 0
}
silent() { cmp -s -n "$(($2 - $1))" -i "$1:0" "$audio" /dev/zero; }
# Waits for sound from FROM on and sets HEARD to where it starts.
await_sound() {
  for _ in $(seq 200); do
    HEARD=$(first_sound "$1")
    [[ -n "$HEARD" ]] && return 0
    sleep 0.05
  done
  fail "$2"
}

start_game
await_bytes $((bytes_per_second / 2))
start=$(written)
silent 0 "$start" || fail "sound before any key"

key Return
await_sound 0 "choosing the menu entry made no sound"
chosen=$HEARD
# The choice lasts 0.17 s; a second later the hero stands in the round.
await_bytes $((chosen + bytes_per_second))
standing=$(written)
silent $((chosen + bytes_per_second / 2)) "$standing" || fail "sound while the hero stands"

pressed=$(written)
key space
await_sound "$standing" "the jump made no sound"
jumped=$HEARD
# Left alone, the hero sinks into the first hole some 6 s later: what is heard
# must come soon after the key to be the jump.
((jumped < pressed + 3 * bytes_per_second)) ||
  fail "no sound within 3 s of the jump (the next at byte $jumped, the key at $pressed)"

sleep 1.5  # back on the ground
key m
for _ in $(seq 100); do
  grep -q '^mute = on$' "$WORK/settings.ini" 2>/dev/null && break
  sleep 0.05
done
grep -q '^mute = on$' "$WORK/settings.ini" || fail "M did not save the mute setting"
muted=$(written)
key space
await_bytes $((muted + bytes_per_second))
silent "$muted" "$(written)" || fail "sound after M"

"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "closing the window gave status $STATUS"
grep -E "no sound|not loaded" "$WORK/game.err" && fail "the sound did not play: $(cat "$WORK/game.err")"
echo "sound window test passed (choice at byte $chosen, jump at byte $jumped)"
