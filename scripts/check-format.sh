#!/usr/bin/env bash
# House style: every C++ file git tracks is as clang-format writes it, after
# .clang-format (Google's style, 100 columns). Stage data tables fenced with
# "// clang-format off" and "// clang-format on" are left as drawn.
#
#   scripts/check-format.sh          # lists the files that differ; status 1 if any
#   scripts/check-format.sh --fix    # reformats them in place
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
case "${1:-}" in
  "") ;;
  --fix) fix=1 ;;
  *) echo "usage: scripts/check-format.sh [--fix]" >&2; exit 2 ;;
esac
[[ -f .clang-format ]] || { echo "check-format: no .clang-format here" >&2; exit 2; }

files=()
while IFS= read -r -d '' file; do
  [[ -f $file ]] && files+=("$file")  # not yet removed from git: nothing to check
done < <(git ls-files -z -- '*.cpp' '*.h')
((${#files[@]})) || { echo "check-format: git tracks no C++ files" >&2; exit 2; }

if ((fix)); then
  clang-format -i "${files[@]}"
  echo "check-format: reformatted; review with git diff and commit"
  exit 0
fi

report=$(mktemp)
trap 'rm -f "$report"' EXIT
if clang-format --dry-run --Werror --ferror-limit=1 "${files[@]}" >"$report" 2>&1; then
  echo "check-format: ${#files[@]} files in house style"
  exit 0
fi
# clang-format names each file at its first place that differs.
mapfile -t differing < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' "$report" | sort -u)
if ((${#differing[@]} == 0)); then
  cat "$report" >&2
  echo "check-format: clang-format failed" >&2
  exit 2
fi
{
  echo "check-format: ${#differing[@]} of ${#files[@]} C++ files are not as clang-format writes them:"
  sed -n 's/^\([^:]*:[0-9]*\):[0-9]*: error: .*/  \1/p' "$report" | sort -u
  echo "To fix: scripts/check-format.sh --fix, then review with git diff and commit."
  echo "A table that should keep its layout goes between // clang-format off and // clang-format on."
} >&2
exit 1
