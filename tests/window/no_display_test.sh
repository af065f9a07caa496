#!/usr/bin/env bash
# Without a display the game says why and fails.
source "$(dirname "$0")/lib.sh"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$GAME" >"$WORK/out" 2>"$WORK/err" || status=$?
[[ "$status" == 1 ]] || fail "expected status 1 without a display, got $status"
grep -qi "display" "$WORK/err" || fail "no message naming the display: $(cat "$WORK/err")"
[[ $(wc -l <"$WORK/err") -eq 1 ]] || fail "expected one line: $(cat "$WORK/err")"
echo "no display test passed"
