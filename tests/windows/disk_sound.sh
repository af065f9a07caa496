# shellcheck shell=bash
# The Windows game's sound under Wine, with no sound card needed: SDL's disk
# audio driver writes what the game's mixer makes (16-bit mono, 22050 Hz)
# into a file, at the pace of a real device. Sourced by wine_test.sh, which
# defines start_game, await_exit, key, await, menu_shown and fail.
#
# check_disk_sound RUN_DIR (the game's working folder): silence before the
# first key, the menu's choice heard, quiet while the hero stands, the jump
# heard soon after Space; then, with the round paused, M silences the way
# back to the menu and saves the choice into the player's settings file,
# replacing it whole and keeping its other lines.
check_disk_sound() {
  local bytes_per_second=44100 settings="$1/settings.ini"
  SOUND_FILE="$1/game-sound.raw"
  rm -f "$SOUND_FILE"
  # As Notepad writes it: CRLF line ends.
  # The effects alone: no music.
  printf '# my own note\r\n[sound]\r\nvolume = 60\r\nmusic = 0\r\nmute = off\r\n' >"$settings"
  # Paths relative to the game's working folder: Wine reads them as Windows
  # paths there.
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=game-sound.raw start_game sound --settings settings.ini
  await sound-menu "disk sound: no menu" menu_shown sound-menu

  await_sound_bytes $((bytes_per_second / 2))
  quiet_between 0 "$(sound_bytes)" || fail "disk sound: sound before any key"

  key Return
  await_heard 0 "disk sound: choosing the menu entry made no sound"
  local chosen=$HEARD
  # The choice lasts 0.17 s; a second later the hero stands in the round.
  await_sound_bytes $((chosen + bytes_per_second))
  local standing
  standing=$(sound_bytes)
  quiet_between $((chosen + bytes_per_second / 2)) "$standing" ||
    fail "disk sound: sound while the hero stands"

  key space
  await_heard "$standing" "disk sound: the jump made no sound"
  local jumped=$HEARD
  # Left alone, the hero would sink into the first hole some 6 s later.
  ((jumped < standing + 3 * bytes_per_second)) ||
    fail "disk sound: nothing heard within 3 s of the jump (at byte $jumped, key at $standing)"

  # Paused, no pass runs: nothing the game does makes a sound but the keys.
  key Escape m
  mute_saved() { tr -d '\r' <"$settings" 2>/dev/null | grep -qx 'mute = on'; }
  for _ in $(seq 100); do
    mute_saved && break
    sleep 0.05
  done
  mute_saved || fail "disk sound: M did not save the mute setting"
  [[ $(tr -d '\r' <"$settings" | grep -cxF -e '# my own note' -e 'volume = 60') == 2 ]] ||
    fail "disk sound: saving the mute setting lost the file's other lines: $(cat "$settings")"
  local muted
  muted=$(sound_bytes)
  key BackSpace  # to the menu, silently
  await sound-back "disk sound: BackSpace in the paused round did not return to the menu" \
    menu_shown sound-back
  await_sound_bytes $((muted + bytes_per_second))
  quiet_between "$muted" "$(sound_bytes)" || fail "disk sound: sound after M"

  key Down Down Return  # "ゲーム終了"
  await_exit sound
  ! grep -E "no sound|not loaded" "$WORK/sound.err" ||
    fail "disk sound: the game did not play its effects: $(cat "$WORK/sound.err")"
  ! grep -F "settings.ini" "$WORK/sound.err" ||
    fail "disk sound: the game found fault with a settings file as Notepad writes it"
  echo "disk sound: the choice at byte $chosen, the jump at byte $jumped, silent after M"
}

sound_bytes() { stat -c %s "$SOUND_FILE" 2>/dev/null || echo 0; }

# Waits until the file holds N bytes: a busy machine writes late.
await_sound_bytes() {
  for _ in $(seq 200); do
    (($(sound_bytes) >= $1)) && return 0
    sleep 0.05
  done
  fail "disk sound: the game wrote $(sound_bytes) bytes of sound, not $1"
}

# True when the bytes from FROM up to TO are all zero (silence).
quiet_between() { cmp -s -n "$(($2 - $1))" -i "$1:0" "$SOUND_FILE" /dev/zero; }

# Waits for a byte that is not silence from FROM on, and sets HEARD to its
# offset. (cmp counts from 1 and names the first difference, or says EOF.)
await_heard() {
  local differ
  for _ in $(seq 200); do
    differ=$(cmp -i "$1:0" "$SOUND_FILE" /dev/zero 2>/dev/null || true)
    if [[ $differ =~ byte\ ([0-9]+) ]]; then
      HEARD=$(($1 + BASH_REMATCH[1] - 1))
      return 0
    fi
    sleep 0.05
  done
  fail "$2"
}
