#!/usr/bin/env bash
# The Debian package: its control fields, its files, and a menu entry, a
# software-centre entry, icons and manual pages that the desktop, software
# centres and man can use.
# Needs: BUILD (the build folder), SOURCE (the source tree), WORK, REPLAY (1
# when the replay tool is built).
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$WORK"
mkdir -p "$WORK"
# Its own output folder: cpack stages the files there, not in the build tree.
cpack -G DEB -B "$WORK/out" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
debs=("$WORK"/out/scroll-runner_*_amd64.deb)
(( ${#debs[@]} == 1 )) && [[ -f ${debs[0]} ]] || fail "expected one scroll-runner_<version>_amd64.deb, got: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == scroll-runner ]] || fail "package name $(field Package)"
[[ $(field Section) == games ]] || fail "section $(field Section)"
[[ $deb == *_"$(field Version)"_amd64.deb ]] || fail "file name does not carry version $(field Version)"
[[ $(field Maintainer) == *'<'*@*'>' ]] || fail "maintainer $(field Maintainer) has no address"
[[ -n $(field Description) ]] || fail "no description"
depends=$(field Depends)
for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 fonts-unifont; do
  grep -Eq "(^|, )$package( \(|,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

# Every file owned by root and under /usr: no /usr/local, no build-folder path.
dpkg-deb -c "$deb" >"$WORK/contents"
awk '$2 != "root/root"' "$WORK/contents" | grep . && fail "files not owned by root"
awk '{print $NF}' "$WORK/contents" | grep -v '^\./usr/' && fail "files outside /usr"
wanted=(
  usr/games/scroll-runner
  usr/share/scroll-runner/{hito,kusa,dai,ti,ana,toge,もじすくろーる}.png
  usr/share/scroll-runner/sounds/{jump,land,drop,spike,clear,move,choose,back}.wav
  usr/share/scroll-runner/music/{title,meadow,caves,sky}.wav
  usr/share/applications/scroll-runner.desktop
  usr/share/mime/packages/scroll-runner.xml
  usr/share/metainfo/io.github.scrollrunner.ScrollRunner.metainfo.xml
  usr/share/icons/hicolor/{32x32,64x64,128x128}/apps/scroll-runner.png
  usr/share/man/man6/scroll-runner.6.gz
  usr/share/doc/scroll-runner/{copyright,changelog.gz}
)
[[ $REPLAY == 1 ]] && wanted+=(usr/games/scroll-runner-replay usr/share/man/man6/scroll-runner-replay.6.gz)
for file in "${wanted[@]}"; do
  grep -q " \./$file\$" "$WORK/contents" || fail "the package lacks /$file"
done

root="$WORK/root"
dpkg-deb -x "$deb" "$root"
# Debian keeps games in /usr/games; from there they find their images.
grep -q ' \./usr/bin/' "$WORK/contents" && fail "programs in /usr/bin rather than /usr/games"
for program in "$root"/usr/games/*; do
  [[ -x $program ]] || fail "$program is not executable"
done
if [[ $REPLAY == 1 ]]; then
  mkdir -p "$WORK/elsewhere"
  printf '1 enter\n60\n' >"$WORK/round.keys"
  (cd "$WORK/elsewhere" && "$root/usr/games/scroll-runner-replay" "$WORK/round.keys" \
    --shot "61:$WORK/replay.png") 2>"$WORK/replay.err" || fail "the packaged replay tool failed"
  ! grep 'not loaded' "$WORK/replay.err" || fail "the packaged replay tool missed images"
fi

# The copyright in Debian's machine-readable form, naming the game's licence;
# the font is a dependency, not part of the package.
copyright="$root/usr/share/doc/scroll-runner/copyright"
head -n1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright file is not in the machine-readable format"
grep -q '^License: Expat$' "$copyright" || fail "the copyright file does not name the game's licence"
grep -q 'fonts-unifont' "$copyright" || fail "the copyright file does not say where the font comes from"
grep -Eiq '\.(otf|ttf|pcf|bdf)(\.gz)?$' "$WORK/contents" && fail "the package carries a font of its own"

# The changelog: gzip without name or time stamp, newest entry this version.
changelog="$root/usr/share/doc/scroll-runner/changelog.gz"
gzip -t "$changelog" || fail "the changelog is not gzip"
flags=$(od -An -tu1 -j3 -N1 "$changelog" | tr -d ' ')
stamp=$(od -An -tu4 -j4 -N4 "$changelog" | tr -d ' ')
(((flags & 8) == 0 && stamp == 0)) || fail "the changelog's gzip header keeps a name or time stamp"
zcat "$changelog" >"$WORK/changelog"
[[ $(dpkg-parsechangelog -l "$WORK/changelog" -S Version) == "$(field Version)" ]] ||
  fail "the changelog's newest entry is not version $(field Version)"

entry="$root/usr/share/applications/scroll-runner.desktop"
desktop-file-validate "$entry" || fail "the menu entry does not validate"
# %f: a file manager opens a record with the game; the menu passes nothing.
grep -qx 'Exec=scroll-runner %f' "$entry" || fail "the menu entry does not start scroll-runner %f"
grep -qx 'MimeType=application/x-scroll-runner-record;application/x-scroll-runner-stage;' "$entry" ||
  fail "the menu entry does not open the game's records and shared stages"
# Records open with the game where there is a MIME database (installed_game_records
# asks one); the package of that database rebuilds it through its trigger.
[[ $(field Recommends) == *shared-mime-info* ]] || fail "Recommends lacks shared-mime-info: $(field Recommends)"
grep -qx 'Icon=scroll-runner' "$entry" || fail "the menu entry does not name the icon"
grep -qx 'Categories=Game;.*' "$entry" || fail "the menu entry is not in Game"
# The software-centre entry, checked together with the menu entry it names.
appstreamcli validate-tree --no-net --strict "$root" >"$WORK/appstream.log" 2>&1 ||
  { cat "$WORK/appstream.log" >&2; fail "the software-centre entry does not validate in the package"; }

# The icons are the hero, scaled pixel for pixel (packaging/make_icons.sh).
for size in 32 64 128; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/scroll-runner.png"
  [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || fail "icon $icon is not ${size}x${size}"
  convert "$SOURCE/assets/hito.png" -filter point -resize "${size}x${size}" "$WORK/hero-$size.png"
  differ=$(compare -metric AE "$icon" "$WORK/hero-$size.png" null: 2>&1 || true)
  [[ $differ == 0 ]] || fail "the ${size}x${size} icon is not the hero ($differ pixels differ); run packaging/make_icons.sh"
done

# Manual pages: gzipped, typeset without a warning, and indexed by mandb.
for page in "$root"/usr/share/man/man6/*.6.gz; do
  gzip -t "$page" || fail "$page is not gzip"
  warnings=$(zcat "$page" | preconv -e UTF-8 | groff -man -Tutf8 -ww -z 2>&1)
  [[ -z $warnings ]] || fail "$page: $warnings"
  name=$(basename "$page" .6.gz)
  [[ $(lexgrog "$page") == *"\"$name - "* ]] || fail "$page has no NAME line for $name"
done
# Debian's own package checker; its full report is kept in the work folder.
lintian --fail-on error,warning --display-info --pedantic "$deb" >"$WORK/lintian.log" 2>&1 ||
  { cat "$WORK/lintian.log" >&2; fail "lintian reports errors or warnings"; }
echo "debian package test passed"
