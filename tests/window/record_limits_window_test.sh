#!/usr/bin/env bash
# What happens to a session's record when things go wrong: the game killed
# with SIGKILL mid-round, a full disk, a records folder that cannot be made,
# a .partial already where the record would grow. The killed session leaves
# whole key lines that replay, and the next start keeps them as a record that
# verifies; the others cost one line on standard error and the game plays on
# unrecorded.
#
# A full disk is a tiny tmpfs, mounted in a mount namespace of this test's
# own (as root, or as a mapped root in a user namespace), where the system
# allows one (a chroot does not).
if [[ -z "${RECORD_LIMITS_NAMESPACE:-}" ]]; then
  user=()
  (($(id -u) == 0)) || user=(--user --map-root-user)
  if unshare "${user[@]}" --mount true 2>/dev/null; then
    RECORD_LIMITS_NAMESPACE=1 exec unshare "${user[@]}" --mount bash "$0" "$@"
  fi
  export RECORD_LIMITS_NAMESPACE=none
fi
source "$(dirname "$0")/lib.sh"
records="$WORK/data/scroll-runner/records"
ground_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }

# Plays a few seconds of a round; the record has been flushed by then.
play_a_little() {
  key Return
  await_shot round "no round on screen after Enter" ground_shown
  xdotool keydown --window "$WINDOW" Right
  sleep 2.5
  xdotool keyup --window "$WINDOW" Right 2>/dev/null || true
}

# 1. Killed with SIGKILL in the middle of a round.
start_x
start_game
play_a_little
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
shopt -s nullglob
partials=("$records"/*.keys.partial)
((${#partials[@]} == 1)) || fail "expected one .partial record, found ${#partials[@]}"
partial=${partials[0]}
[[ "$(tail -c1 "$partial" | od -An -c | tr -d ' ')" == '\n' ]] || fail "the partial ends mid-line"
grep -q '^[0-9]* right' "$partial" || fail "no pass with Right held in $partial"
# The replay tool plays it to its last whole line.
passes=$(awk '/^[0-9]/ { n += $1 } END { print n }' "$partial")
lines=$("$REPLAY" "$partial" --trace - | grep -vc "^#") || fail "the replay tool refused $partial"
((lines == passes)) || fail "the partial holds $passes passes, the replay ran $lines"

# The next start keeps it as a record, closed with its passes and result.
start_game
"$X_TOOL" close "$WINDOW"
wait_exit
[[ "$STATUS" == 0 ]] || fail "the second session ended with status $STATUS"
kept=${partial%.partial}
[[ -f "$kept" && ! -e "$partial" ]] || fail "$partial was not kept as $kept"
# Closed as its replay ends: still in the round, or over if a busy machine
# let the hero reach a spike before the kill.
[[ "$(tail -n2 "$kept" | head -n1)" == "# passes $passes" ]] || fail "$kept does not say # passes $passes"
[[ "$(tail -n1 "$kept")" =~ ^"# result "(none|over\ [0-9]+)$ ]] || fail "$kept ends: $(tail -n1 "$kept")"
verdict=$("$REPLAY" "$kept" --verify) || fail "--verify refused the kept record: $verdict"

# 2. A full disk, 3. a file where the data folder should be, and 4. the
# record's .partial already there, as a link to /dev/full: a record is never
# written through a file that was there before it. A row is
# "XDG_DATA_HOME|--record PATH or nothing|the reason the line must name".
rows=("$WORK/data-full-device|$WORK/device.keys|device.keys.partial: it exists"
  "$WORK/plain||")
ln -sfn /dev/full "$WORK/device.keys.partial"
printf 'not a folder\n' >"$WORK/plain"
full="$WORK/full"
if [[ "$RECORD_LIMITS_NAMESPACE" == 1 ]]; then
  mkdir -p "$full"
  mount -t tmpfs -o size=8k tmpfs "$full" || fail "cannot mount a small tmpfs on $full"
  mkdir -p "$full/scroll-runner/records"
  dd if=/dev/zero of="$full/filler" bs=1k count=64 2>/dev/null || true
  rows+=("$full||No space left on device")
else
  echo "no mount namespace here: the full tmpfs row is left out"
fi
for row in "${rows[@]}"; do
  IFS='|' read -r data record reason <<<"$row"
  GAME_ARGS=()
  [[ -n "$record" ]] && GAME_ARGS=(--record "$record")
  rm -f "$WORK/game.err"
  export XDG_DATA_HOME=$data
  (cd "$WORK" && exec "$GAME" "${GAME_ARGS[@]}" >"$WORK/game.out" 2>"$WORK/game.err") &
  GAME_PID=$!
  await_window "no game window in row $row"
  sleep 0.5
  play_a_little
  kill -0 "$GAME_PID" || fail "the game ended in row $row"
  "$X_TOOL" close "$WINDOW"
  wait_exit
  [[ "$STATUS" == 0 ]] || fail "status $STATUS in row $row"
  said=$(grep -c 'without a record' "$WORK/game.err" || true)
  [[ "$said" == 1 ]] || fail "expected one line about the record in row $row, got: $(cat "$WORK/game.err")"
  [[ -z "$reason" ]] || grep -q "$reason.*; the game goes on" "$WORK/game.err" ||
    fail "the reason was not named in row $row: $(cat "$WORK/game.err")"
done
[[ -L "$WORK/device.keys.partial" ]] || fail "the link to /dev/full was replaced"
[[ "$RECORD_LIMITS_NAMESPACE" == 1 ]] && umount "$full"
echo "record limits window test passed"
