#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite. The window
# tests start their own virtual X server, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ctest --preset release -j"$(nproc)"
