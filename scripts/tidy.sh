#!/usr/bin/env bash
# clang-tidy with .clang-tidy on every C++ source under src/ and tools/, on
# the release tree's compile commands (scripts/test.sh builds it). Any
# finding fails.
#
#   scripts/tidy.sh [FILE...]     # default: every .cpp git tracks there
set -euo pipefail
cd "$(dirname "$0")/.."
commands=build/release/compile_commands.json
[[ -f $commands ]] || { echo "tidy: no $commands; run scripts/test.sh first" >&2; exit 2; }
if (($#)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'tools/*.cpp')
fi
# Only what the release tree compiles: a file for the other system is not in
# its compile commands.
mapfile -t files < <(for file in "${files[@]}"; do
  grep -q "\"file\": \".*/$file\"" "$commands" && echo "$file"
done)
printf '%s\0' "${files[@]}" |
  xargs -0 -n 4 -P "$(nproc)" clang-tidy -p build/release --quiet 2>/dev/null |
  tee build/release/tidy.log
# clang-tidy's own status tells only of errors; a warning is a finding too.
if grep -q -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' build/release/tidy.log; then
  echo "tidy: findings above" >&2
  exit 1
fi
echo "tidy: ${#files[@]} files clean"
