#!/usr/bin/env bash
# The whole test suite again in an AddressSanitizer + UBSan build, then a soak
# of at least a million random passes comparing its traces with the plain
# build's. Run scripts/test.sh first (it installs and builds the plain tree).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$(nproc)"
# The fuzz run already has its own sanitizers; once per run is enough.
ctest --preset sanitize -j"$(nproc)" -LE fuzz
tests/soak/soak.sh build/release/scroll-runner-replay build/sanitize/scroll-runner-replay 1000000
