#!/usr/bin/env bash
# Without a display the game says why and fails.
source "$(dirname "$0")/lib.sh"
status=0
rm -rf "$WORK/config" "$WORK/data"
XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" \
  env -u DISPLAY -u WAYLAND_DISPLAY "$GAME" >"$WORK/out" 2>"$WORK/err" || status=$?
[[ "$status" == 1 ]] || fail "expected status 1 without a display, got $status"
grep -qi "display" "$WORK/err" || fail "no message naming the display: $(cat "$WORK/err")"
[[ $(wc -l <"$WORK/err") -eq 1 ]] || fail "expected one line: $(cat "$WORK/err")"
# A start that fails leaves nothing behind: no settings, no record.
[[ -z $(find "$WORK/config" "$WORK/data" -type f 2>/dev/null) ]] ||
  fail "a failed start left files: $(find "$WORK/config" "$WORK/data" -type f)"
echo "no display test passed"
