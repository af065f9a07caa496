#!/usr/bin/env bash
# The window benchmark's key pipeline: scroll-runner-keys hands presses to the
# game's window and writes when each went; the game's frame log takes each key
# in; the benchmark matches every press to the present that showed it. A press
# shown before it was sent, or one lost on the way, would make every latency
# figure a wrong one. The sender refuses what it cannot send.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../../bench/window_latency.sh"
start_x

# A settings file of the player's: no language question, whose key the log
# would hold too.
mkdir -p "$WORK/config/scroll-runner"
printf '[display]\nlanguage = en\n' >"$WORK/config/scroll-runner/settings.ini"
export SCROLL_RUNNER_FRAME_LOG="$WORK/frames.log"
rm -f "$SCROLL_RUNNER_FRAME_LOG"
start_game
send_keys "$KEY_SENDER" '^Scroll Runner$' "$WORK" 3
# Two presses of one key that the game reads together (it is stopped while
# they come) are two presses, not one key held and repeating.
kill -STOP "$GAME_PID"
(echo Left; sleep 0.1; echo Left) | "$KEY_SENDER" "$WINDOW" "$WORK/sent"
kill -CONT "$GAME_PID"
sleep 1.5  # the log reaches its file once a second
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

sent=$(wc -l <"$WORK/sent")
((sent > 3)) || fail "only $sent presses were sent"
key_latency "$WORK" "$SCROLL_RUNNER_FRAME_LOG" "$WORK/latency" ||
  fail "the frame log does not hold every press sent"
shown=$(wc -l <"$WORK/latency.send")
# The two presses that start play are not counted.
((shown == sent - 2)) || fail "$shown of $((sent - 2)) counted presses matched a present"
awk '$1 < 0 { exit 1 }' "$WORK/latency.send" "$WORK/latency.stamp" ||
  fail "a key was shown before it was sent or taken in: $(sort -g "$WORK/latency.send" | head -n1)"

# Refused: no window id, and a key X has no name for; nothing is written.
for bad in "not-a-window Left" "$WINDOW NoSuchKey"; do
  read -r window name <<<"$bad"
  rm -f "$WORK/refused"
  status=0
  echo "$name" | "$KEY_SENDER" "$window" "$WORK/refused" 2>"$WORK/refused.err" || status=$?
  [[ $status == 1 ]] || fail "the sender gave status $status for '$bad'"
  grep -q "scroll-runner-keys: " "$WORK/refused.err" || fail "the sender did not say why for '$bad'"
  [[ ! -s $WORK/refused ]] || fail "the sender wrote a time for '$bad'"
done
echo "key sender window test passed"
