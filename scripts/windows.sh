#!/usr/bin/env bash
# The Windows build in one command: installs the Debian packages that are
# missing (as root, or through sudo), builds the libraries from Debian's
# source packages with mingw-w64 (or reuses them from the cache), cross-builds
# the game and the replay tool, and makes build/windows/ScrollRunner/,
# build/windows/ScrollRunner-<version>-win64.zip and the installer
# build/windows/ScrollRunner-<version>-setup.exe.
#
#   scripts/windows.sh           # build
#   scripts/windows.sh --test    # build, then test the zip's programs and the installer under Wine
set -euo pipefail
cd "$(dirname "$0")/.."

run_tests=0
case "${1:-}" in
  "") ;;
  --test) run_tests=1 ;;
  *) echo "usage: scripts/windows.sh [--test]" >&2; exit 2 ;;
esac

scripts/install-packages.sh scripts/packages.txt scripts/packages-windows.txt
scripts/check-package-lists.sh scripts/packages-windows.txt

windows/enable-deb-src.sh
SCROLL_RUNNER_MINGW_PREFIX=$(windows/build-libs.sh)
export SCROLL_RUNNER_MINGW_PREFIX

# Libraries from another cache folder (new sources or compiler) mean a fresh
# configuration: pkg-config's answers are cached with it.
fresh=()
cache=build/windows/CMakeCache.txt
if [[ -f $cache ]] && ! grep -qxF "SCROLL_RUNNER_MINGW_PREFIX:PATH=$SCROLL_RUNNER_MINGW_PREFIX" "$cache"; then
  fresh=(--fresh)
fi
cmake --preset windows "${fresh[@]}" >/dev/null
cmake --build --preset windows -j"$(nproc)"
zip=$(windows/make-package.sh build/windows "$SCROLL_RUNNER_MINGW_PREFIX")
setup=$(windows/make-installer.sh build/windows)
echo "Windows build: build/windows/ScrollRunner/, ${zip#"$PWD/"} and ${setup#"$PWD/"}"

if ((run_tests)); then
  # The record maker, a test program outside the zip, makes records on both
  # systems, the link check tries the timer's link on Winsock, the share
  # check tries locks and the replay tool's sweep; the Linux replay tool
  # writes the traces the Windows one must match.
  cmake --build --preset windows -j"$(nproc)" --target scroll-runner-record-maker \
    scroll-runner-link-check scroll-runner-share-check
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$(nproc)" --target scroll-runner-replay scroll-runner-record-maker
  bash tests/windows/wine_test.sh "$zip" build/release/scroll-runner-replay \
    build/release/scroll-runner-record-maker build/windows/scroll-runner-record-maker.exe \
    build/windows/scroll-runner-link-check.exe "$setup" \
    build/windows/scroll-runner-share-check.exe
fi
