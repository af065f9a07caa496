#!/usr/bin/env bash
# Builds the stage-file fuzzer with clang's libFuzzer and runs it for a fixed
# time. Usage: run_stage_fuzz.sh SECONDS OUT_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-30}"
out="${2:-$root/build/fuzz}"
mkdir -p "$out/stage_corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root" -I"$root/src" "$root/src/stage/stage_file.cpp" \
  "$root/src/stage/stage_rules_from_tiles.cpp" "$root/src/base/readable_file.cpp" \
  "$root/src/base/utf8.cpp" "$root/src/base/utf8_path.cpp" "$root/src/base/system_posix.cpp" \
  "$root/src/base/descriptor_io.cpp" "$root/src/base/files_written.cpp" \
  "$here/stage_file_fuzzer.cpp" -o "$out/stage_file_fuzzer"
"$out/stage_file_fuzzer" -max_total_time="$seconds" -timeout=5 -max_len=65536 \
  -print_final_stats=1 "$out/stage_corpus" "$here/stage_corpus" 2>&1 | tail -n 12
