#!/usr/bin/env bash
# Builds the controller-mapping-file fuzzer with clang's libFuzzer and runs it
# for a fixed time, after replaying its corpus. Usage:
# run_mapping_fuzz.sh SECONDS OUT_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-30}"
out="${2:-$root/build/fuzz}"
mkdir -p "$out/mapping_corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root" -I"$root/src" \
  "$root/src/kit/sdl/mapping_file.cpp" "$root/src/base/descriptor_io.cpp" \
  "$root/src/base/regular_file.cpp" "$root/src/base/system_posix.cpp" \
  "$root/src/base/files_written.cpp" "$root/src/base/text_encoding.cpp" \
  "$root/src/base/printable_text.cpp" "$root/src/base/utf8.cpp" \
  "$here/mapping_file_fuzzer.cpp" -o "$out/mapping_file_fuzzer"
"$out/mapping_file_fuzzer" "$here"/mapping_corpus/*
"$out/mapping_file_fuzzer" -max_total_time="$seconds" -timeout=5 -print_final_stats=1 \
  "$out/mapping_corpus" "$here/mapping_corpus" 2>&1 | tail -n 12
