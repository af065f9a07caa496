#!/usr/bin/env bash
# Installs the Debian packages that are missing (as root, or through sudo),
# then configures and builds the release tree.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh scripts/packages.txt

cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
