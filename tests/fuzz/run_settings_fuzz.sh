#!/usr/bin/env bash
# Builds the settings-file fuzzer with clang's libFuzzer and runs it for a
# fixed time, after replaying every regression case. Usage:
# run_settings_fuzz.sh SECONDS OUT_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-30}"
out="${2:-$root/build/fuzz}"
mkdir -p "$out/settings_corpus"
read -r -a sdl <<<"$(pkg-config --cflags --libs sdl2)"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root" -I"$root/src" \
  "$root/src/settings/settings.cpp" "$root/src/settings/game_settings.cpp" \
  "$root/src/settings/setting_entry.cpp" "$root/src/settings/settings_reader.cpp" \
  "$root/src/settings/ini_text.cpp" "$root/src/base/printable_text.cpp" \
  "$root/src/base/utf8.cpp" "$root/src/base/host_port.cpp" "$here/settings_fuzzer.cpp" \
  "${sdl[@]}" -o "$out/settings_fuzzer"
shopt -s nullglob
regressions=("$here"/settings_regressions/*)
if ((${#regressions[@]})); then "$out/settings_fuzzer" "${regressions[@]}"; fi
"$out/settings_fuzzer" -max_total_time="$seconds" -timeout=5 -print_final_stats=1 \
  "$out/settings_corpus" "$here/settings_corpus" 2>&1 | tail -n 12
