#!/usr/bin/env bash
# Peak memory and time of the replay tool on scripts no one should have to
# fear: endless bytes (/dev/zero, /dev/urandom), 100 MB of one-pass lines
# (fifty million passes, from a file and through a pipe, with and without a
# trace), and one 100 MB line. The tool reads its script a line at a time, so
# the goal is the same for all of them: a peak under 64 MB.
#
# Usage: bench/replay_memory.sh [REPLAY]   (default: build/release/scroll-runner-replay)
set -euo pipefail
cd "$(dirname "$0")/.."
replay="$(realpath "${1:-build/release/scroll-runner-replay}")"
goal_kb=$((64 * 1024))
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

head -n 50000000 <(yes 1) >"$work/lines.keys"
tr '\n' ' ' <"$work/lines.keys" >"$work/one-line.keys"

over=0
# measure NAME COMMAND...: one row of the table.
measure() {
  local name="$1"
  shift
  /usr/bin/time -f '%M %e' -o "$work/time" "$@" >/dev/null 2>"$work/err" && status=0 || status=$?
  read -r kb seconds < <(tail -n 1 "$work/time")
  awk -v name="$name" -v kb="$kb" -v s="$seconds" -v status="$status" \
    'BEGIN { printf "%-44s %7.1f MB %8.2f s   exit %s\n", name, kb / 1024, s, status }'
  ((kb < goal_kb)) || over=1
}

printf '%-44s %10s %10s\n' "script" "peak" "time"
measure "/dev/zero" "$replay" /dev/zero
measure "/dev/urandom" "$replay" /dev/urandom
measure "one 100 MB line" "$replay" "$work/one-line.keys"
measure "100 MB of '1' lines" "$replay" "$work/lines.keys"
measure "100 MB of '1' lines through a pipe" bash -c '"$0" /dev/stdin <"$1"' "$replay" "$work/lines.keys"
measure "100 MB of '1' lines, trace to /dev/null" "$replay" "$work/lines.keys" --trace /dev/null
((over == 0)) && echo "every peak under 64 MB" || echo "a peak reached 64 MB or more"
