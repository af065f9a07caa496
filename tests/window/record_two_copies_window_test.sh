#!/usr/bin/env bash
# Two copies of the game on one records folder. The first plays a round; a
# second starts meanwhile (it opens its window, or fails where it cannot) and
# tidies the folder as every start does. The first one's .partial is alive,
# so the second leaves it alone; when the first ends, its record is whole: it
# holds every byte written before the second start, ends with its passes and
# result, and verifies.
source "$(dirname "$0")/lib.sh"
records="$WORK/data/scroll-runner/records"
ground_shown() { (($(count_lit "$1" 640x96+0+384) > 20000)); }
shopt -s nullglob

start_x
start_game
first_window=$WINDOW
key Return
await_shot round "no round on screen after Enter" ground_shown
xdotool keydown --window "$first_window" Right
# Written at least once a second: wait for the first key lines, however busy
# the machine is.
for _ in $(seq 200); do
  partials=("$records"/*.keys.partial)
  ((${#partials[@]} == 1)) && grep -q '^[0-9]* right' "${partials[0]}" && break
  sleep 0.1
done
xdotool keyup --window "$first_window" Right 2>/dev/null || true
((${#partials[@]} == 1)) || fail "expected the first copy's .partial, found ${#partials[@]}"
partial=${partials[0]}
grep -q '^[0-9]* right' "$partial" || fail "no pass with Right held in $partial"
cp "$partial" "$WORK/written-before"

# The second copy: it tidies the folder before its window opens, so once its
# window shows, or once it has ended, the tidying is over.
(cd "$WORK" && exec "$GAME" >"$WORK/second.out" 2>"$WORK/second.err") &
second_pid=$!
second_window=""
for _ in $(seq 300); do
  kill -0 "$second_pid" 2>/dev/null || break
  for window in $(xdotool search --onlyvisible --name '^Scroll Runner$' 2>/dev/null); do
    [[ "$window" != "$first_window" ]] && second_window=$window
  done
  [[ -n "$second_window" ]] && break
  sleep 0.1
done
[[ -n "$second_window" ]] || ! kill -0 "$second_pid" 2>/dev/null ||
  fail "the second copy neither opened its window nor ended"
[[ -f "$partial" ]] || fail "the second start took away the first copy's $partial"
[[ ! -e "${partial%.partial}" ]] || fail "the second start closed the first copy's record"
if [[ -n "$second_window" ]]; then
  "$X_TOOL" close "$second_window"
fi
for _ in $(seq 200); do
  kill -0 "$second_pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$second_pid" 2>/dev/null && fail "the second copy did not end"
wait "$second_pid" || true
grep -q "$(basename "$partial")" "$WORK/second.err" &&
  fail "the second copy spoke of the first one's record: $(cat "$WORK/second.err")"

# The first copy plays on, and ends.
kill -0 "$GAME_PID" || fail "the first copy ended while the second ran"
key space
"$X_TOOL" close "$first_window"
wait_exit
[[ "$STATUS" == 0 ]] || fail "the first copy ended with status $STATUS"
record=${partial%.partial}
[[ -f "$record" && ! -e "$partial" ]] || fail "the first copy's record is not $record"
cmp -s -n "$(stat -c %s "$WORK/written-before")" "$WORK/written-before" "$record" ||
  fail "$record does not begin with what the first copy wrote before the second start"
passes=$(awk '/^[0-9]/ { n += $1 } END { print n }' "$record")
[[ "$(tail -n2 "$record" | head -n1)" == "# passes $passes" ]] ||
  fail "$record does not end with # passes $passes: $(tail -n2 "$record")"
verdict=$("$REPLAY" "$record" --verify) || fail "--verify refused $record: $verdict"
[[ "$verdict" == "$record: $passes passes, "* ]] || fail "--verify said: $verdict"
# The second copy's own record, if it played a pass, is another one.
for other in "$records"/*.keys; do
  [[ "$other" == "$record" ]] && continue
  "$REPLAY" "$other" --verify >/dev/null || fail "--verify refused the second copy's $other"
done
echo "record two copies window test passed"
