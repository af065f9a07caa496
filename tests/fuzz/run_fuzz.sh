#!/usr/bin/env bash
# Builds the key-script fuzzer with clang's libFuzzer and runs it for a fixed
# time, after replaying every regression case.
# Usage: run_fuzz.sh SECONDS OUT_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-30}"
out="${2:-$root/build/fuzz}"
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root" -I"$root/src" "$root/src/record/key_script.cpp" "$root/src/record/script_reader.cpp" \
  "$root/src/record/record_format.cpp" "$root/src/base/printable_text.cpp" \
  "$root/src/base/utf8.cpp" "$here/key_script_fuzzer.cpp" \
  -o "$out/key_script_fuzzer"
# Every crash the fuzzer ever found stays here as a case that must pass.
"$out/key_script_fuzzer" "$here"/regressions/*
"$out/key_script_fuzzer" -max_total_time="$seconds" -timeout=5 -print_final_stats=1 \
  "$out/corpus" "$here/corpus" 2>&1 | tail -n 12

