#!/usr/bin/env bash
# The menu entry and the software-centre entry as written in packaging/: both
# validate, the software-centre entry launches the menu entry, its newest
# release is the project's version, and its screenshot is docs/screenshot.png
# of that release, at the size it states.
# Needs: SOURCE (the source tree), VERSION (the project's version).
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$SOURCE"

desktop=packaging/scroll-runner.desktop
metainfo=(packaging/*.metainfo.xml)
((${#metainfo[@]} == 1)) || fail "expected one metainfo file in packaging/, got: ${metainfo[*]}"
metainfo=${metainfo[0]}

desktop-file-validate "$desktop" || fail "$desktop does not validate"
appstreamcli validate --no-net --strict "$metainfo" || fail "$metainfo does not validate"

id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
[[ $(basename "$metainfo") == "$id.metainfo.xml" ]] || fail "$metainfo is not named after its id $id"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[[ $launchable == "$(basename "$desktop")" ]] || fail "it launches '$launchable', not $(basename "$desktop")"

newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
[[ $newest == "$VERSION" ]] || fail "the newest release is '$newest', the project is $VERSION"

image=$(grep -o '<image type="source"[^<]*</image>' "$metainfo")
url=$(sed 's|.*>\(.*\)</image>|\1|' <<<"$image")
[[ $url == */v$VERSION/docs/screenshot.png ]] || fail "the screenshot $url is not docs/screenshot.png of v$VERSION"
size=$(sed -E 's|.*width="([0-9]+)" height="([0-9]+)".*|\1x\2|' <<<"$image")
[[ $(identify -format '%wx%h' docs/screenshot.png) == "$size" ]] ||
  fail "docs/screenshot.png is not $size as the metainfo says"
echo "desktop metadata test passed"
