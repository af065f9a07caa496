#!/usr/bin/env bash
# Peak memory and time of reading records, where the game and the replay
# tool read them: --verify of a 16 MB and a 60 MB record and of /dev/zero,
# --watch /dev/zero, and a start that finds a 60 MB .partial left by a killed
# session, or best.keys linked to /dev/zero. Records, partials and best.keys
# are read a line at a time, so the goal is the same for all of them: a peak
# under 64 MB.
#
# The game runs without a display: it reads what it reads at start (the
# watched record, the records folder) before it opens a window, then fails
# for the missing display.
#
# Usage: bench/record_memory.sh [BIN]
#   BIN holds scroll-runner and scroll-runner-replay (default build/release).
#   The records are made by scroll-runner-record-maker (MAKER, by default
#   build/release/scroll-runner-record-maker), the game's own recorder fed
#   from a key script.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="$(realpath "${1:-build/release}")"
maker="$(realpath "${MAKER:-build/release/scroll-runner-record-maker}")"
game="$bin/scroll-runner"
replay="$bin/scroll-runner-replay"
goal_kb=$((64 * 1024))
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A session on the title menu with Up held every other pass, a key line per
# pass: 3.5 bytes a pass, with a check line every 600 passes.
make_record() {
  local name=$1 megabytes=$2
  awk -v n=$((megabytes * 1024 * 1024 * 2 / 7 / 2)) \
    'BEGIN { for (i = 0; i < n; ++i) print "1\n1 up" }' >"$work/$name.script"
  "$maker" "$work/$name.script" "$work/$name.keys"
  rm "$work/$name.script"
}
make_record 16mb 16
make_record 60mb 60

records="$work/data/scroll-runner/records"
settings="$work/settings.ini"
printf '[records]\ntimer = on\n' >"$settings"
# A killed session's partial: the record without its closing lines.
head -n -2 "$work/60mb.keys" >"$work/60mb.partial"
fresh_records_folder() {
  rm -rf "$work/data"
  mkdir -p "$records"
}
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY)

over=0
# measure NAME COMMAND...: one row of the table.
measure() {
  local name="$1" status
  shift
  /usr/bin/time -f '%M %e' -o "$work/time" "$@" >/dev/null 2>"$work/err" && status=0 || status=$?
  read -r kb seconds < <(tail -n 1 "$work/time")
  awk -v name="$name" -v kb="$kb" -v s="$seconds" -v status="$status" \
    'BEGIN { printf "%-44s %7.1f MB %8.2f s   exit %s\n", name, kb / 1024, s, status }'
  ((kb < goal_kb)) || over=1
}

printf '%-44s %10s %10s\n' "what" "peak" "time"
measure "--verify, 16 MB record" "$replay" "$work/16mb.keys" --verify
measure "--verify, 60 MB record" "$replay" "$work/60mb.keys" --verify
measure "--verify /dev/zero" "$replay" /dev/zero --verify
measure "--watch /dev/zero" "${no_display[@]}" "$game" --settings "$settings" --watch /dev/zero
fresh_records_folder
cp "$work/60mb.partial" "$records/20260101-000000.keys.partial"
measure "start with a 60 MB .partial" "${no_display[@]}" "$game" --settings "$settings"
fresh_records_folder
ln -s /dev/zero "$records/best.keys"
measure "start with best.keys -> /dev/zero" "${no_display[@]}" "$game" --settings "$settings"
((over == 0)) && echo "every peak under 64 MB" || echo "a peak reached 64 MB or more"
