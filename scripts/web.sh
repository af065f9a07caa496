#!/usr/bin/env bash
# The browser version in one command: installs the Debian packages that are
# missing (as root, or through sudo), builds the libraries from Debian's
# source packages with emscripten (or reuses them from the cache), builds the
# game as a page, and makes build/web/: index.html, the game's .js, .wasm and
# .data files with each gzip-compressed beside it (the page decompresses
# them itself), the manifest, its icons and the service worker, and
# licences/.
#
#   scripts/web.sh           # build
#   scripts/web.sh --test    # build, then check the page in headless Chromium
#   python3 -m http.server -d build/web 8000    # then open http://127.0.0.1:8000/
set -euo pipefail
cd "$(dirname "$0")/.."

run_tests=0
case "${1:-}" in
  "") ;;
  --test) run_tests=1 ;;
  *) echo "usage: scripts/web.sh [--test]" >&2; exit 2 ;;
esac

scripts/install-packages.sh scripts/packages.txt scripts/packages-web.txt
scripts/check-package-lists.sh scripts/packages-web.txt

windows/enable-deb-src.sh
SCROLL_RUNNER_WEB_PREFIX=$(web/build-libs.sh)
# emscripten's settings and library cache beside the libraries: Debian's own
# cache is read-only.
EM_CONFIG="$SCROLL_RUNNER_WEB_PREFIX/emscripten.config"
EM_CACHE="$SCROLL_RUNNER_WEB_PREFIX/emscripten-cache"
export SCROLL_RUNNER_WEB_PREFIX EM_CONFIG EM_CACHE
# emscripten's JavaScript optimiser needs acorn (node-acorn), which Debian
# keeps where Debian's node looks, but a node from elsewhere may not.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Libraries from another cache folder (new sources or compiler) mean a fresh
# configuration: pkg-config's answers are cached with it.
fresh=()
cache=build/web-build/CMakeCache.txt
if [[ -f $cache ]] && ! grep -qxF "SCROLL_RUNNER_WEB_PREFIX:PATH=$SCROLL_RUNNER_WEB_PREFIX" "$cache"; then
  fresh=(--fresh)
fi
cmake --preset web "${fresh[@]}" >/dev/null
cmake --build --preset web -j"$(nproc)"

# The libraries linked in and the font travel with their licences.
mkdir -p build/web/licences
cp packaging/copyright build/web/licences/scroll-runner.txt
cp "$SCROLL_RUNNER_WEB_PREFIX"/share/licences/*.txt build/web/licences/
cp /usr/share/doc/fonts-unifont/copyright build/web/licences/unifont.txt

# What a first visit moves: the page and the compressed files it fetches.
total=0
for file in build/web/index.html build/web/game.js.gz build/web/game.wasm.gz \
  build/web/game.data.gz build/web/sw.js build/web/manifest.webmanifest build/web/icon-*.png; do
  total=$((total + $(wc -c <"$file")))
done
echo "Browser build: build/web/ ($((total / 1024)) KiB moved on a first visit)"
music=0
for file in build/web/music/*.wav; do music=$((music + $(gzip -9 -c "$file" | wc -c))); done
echo "  and $((music / 1024)) KiB of music, fetched once the first picture shows"

if ((run_tests)); then
  # The native replay tool draws the title picture and writes the trace the
  # page must match.
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$(nproc)" --target scroll-runner-replay
  /usr/bin/python3 tests/web/web_test.py build/web build/release/scroll-runner-replay examples/win.keys \
    build/web-shots
  # The page's cut font holds every character the game's texts use, and its
  # trimmed FreeType draws them as the desktop's does.
  /usr/bin/python3 tests/web/font_test.py build/web-build/web/font/unifont_jp.otf \
    "$SCROLL_RUNNER_WEB_PREFIX" build/web-font-test
fi
