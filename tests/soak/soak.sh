#!/usr/bin/env bash
# Soak: seeded random key scripts through two builds of the replay tool (a
# plain one and a sanitizer one), until at least PASSES passes have run. Each
# script's trace must be identical in both builds (the plain one reads the
# script from its file, the sanitizer one from a pipe), and the sanitizer
# build must report nothing (it aborts on any report).
# Usage: soak.sh PLAIN_REPLAY SANITIZED_REPLAY [PASSES]
set -euo pipefail
plain="$1"
sanitized="$2"
wanted="${3:-1000000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Mostly walking and jumping, some Enter and Backspace, rarely Up or Down, so
# that rounds are played, lost, won and restarted before the menu's quit
# entry ends a script.
make_script() {
  awk -v seed="$1" 'BEGIN {
    srand(seed)
    split("left right space enter backspace up down", keys, " ")
    split("30 45 40 6 3 1 1", weight, " ")
    for (line = 0; line < 4000; ++line) {
      count = 1 + int(rand() * rand() * 300)
      held = ""
      for (k = 1; k <= 7; ++k) if (rand() * 100 < weight[k]) held = held " " keys[k]
      print count held
    }
  }'
}

total=0
seed=0
while ((total < wanted)); do
  seed=$((seed + 1))
  make_script "$seed" >"$work/soak.keys"
  "$plain" "$work/soak.keys" --trace "$work/plain.trace"
  # Through a pipe, the script is read as it plays rather than checked first.
  cat "$work/soak.keys" | "$sanitized" /dev/stdin --trace "$work/sanitized.trace"
  cmp -s "$work/plain.trace" "$work/sanitized.trace" ||
    { echo "FAIL: traces differ for seed $seed" >&2; exit 1; }
  passes=$(($(wc -l <"$work/plain.trace") - 1))
  total=$((total + passes))
done
echo "soak passed: $total passes from $seed seeded scripts, traces identical"
