#!/usr/bin/env bash
# Two copies of the game's shared-file steps racing on one folder, TRIALS
# times each (both started on the same microsecond by the clock):
#  - best run: two copies offer two winning sessions' records at once to an
#    empty folder; a trial is lost when the best run left is neither record
#    whole, does not verify, or a temporary file stays;
#  - settings: one copy mutes the sound while the other sets the volume,
#    on a file that holds a third entry; a trial is lost when either change
#    or the third entry is missing afterwards.
# Usage: bench/race.sh [BUILD] [TRIALS]   (default: build/bench 100)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build/bench}")"
trials="${2:-100}"
copy="$build/bench/scroll-runner-race-copy"
maker="$(realpath build/dev/scroll-runner-record-maker 2>/dev/null || true)"
replay="$(realpath build/dev/scroll-runner-replay 2>/dev/null || true)"
[[ -x $copy && -x $maker && -x $replay ]] || {
  echo "race: build scroll-runner-race-copy (preset bench) and the dev tools first" >&2
  exit 2
}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$maker" examples/win.keys "$work/a.keys"
"$maker" examples/win-underground.keys "$work/b.keys"

start_ns() { echo $(($(date +%s%N) + 30000000)); }

lost_best=0
for ((i = 0; i < trials; i++)); do
  folder="$work/best-$i/"
  mkdir -p "$folder"
  at=$(start_ns)
  "$copy" "$at" best "$folder" "$work/a.keys" 2>>"$work/best.log" &
  "$copy" "$at" best "$folder" "$work/b.keys" 2>>"$work/best.log" &
  wait
  best=$(find "$folder" -name 'best*.keys' | head -n 1)
  if [[ -z $best ]] || ! { cmp -s "$best" "$work/a.keys" || cmp -s "$best" "$work/b.keys"; } ||
    ! "$replay" "$best" --verify >/dev/null 2>&1 ||
    [[ -n $(find "$folder" -name '.*' -newer "$work/a.keys" ! -name '*.lock' -type f) ]]; then
    lost_best=$((lost_best + 1))
  fi
done

lost_settings=0
for ((i = 0; i < trials; i++)); do
  file="$work/settings-$i/settings.ini"
  mkdir -p "${file%/*}"
  printf '[display]\nlanguage = en\n' >"$file"
  at=$(start_ns)
  "$copy" "$at" setting "$file" sound muted true 2>>"$work/settings.log" &
  "$copy" "$at" setting "$file" sound volume 3 2>>"$work/settings.log" &
  wait
  if ! grep -qx 'muted = true' "$file" || ! grep -qx 'volume = 3' "$file" ||
    ! grep -qx 'language = en' "$file"; then
    lost_settings=$((lost_settings + 1))
  fi
done

echo "| race (two copies at once) | trials | choices lost |"
echo "| --- | --- | --- |"
echo "| best run | $trials | $lost_best |"
echo "| settings | $trials | $lost_settings |"
if [[ -s $work/best.log || -s $work/settings.log ]]; then
  echo "lines the copies logged:"
  sort "$work/best.log" "$work/settings.log" | uniq -c | head -n 5
fi
