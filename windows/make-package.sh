#!/usr/bin/env bash
# Lays out the Windows game as one folder and zips it:
#
#   windows/make-package.sh BUILD_DIR LIBS_PREFIX
#
# makes BUILD_DIR/ScrollRunner/ (the two programs, the images beside them,
# sounds/, music/, fonts/, licences/, README.txt) and BUILD_DIR/ScrollRunner-<version>-win64.zip.
# The programs link everything but Windows' own DLLs statically, so the folder
# holds no DLLs.
set -euo pipefail

build=$(cd "$1" && pwd)
libs=$2
source=$(cd "$(dirname "$0")/.." && pwd)
triple=x86_64-w64-mingw32

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n "$version" ]] || { echo "make-package: no project version in $build/CMakeCache.txt" >&2; exit 1; }
name=ScrollRunner
folder="$build/$name"
zip="$build/$name-$version-win64.zip"
font_dir=/usr/share/fonts/opentype/unifont

rm -rf "$folder" "$zip"
mkdir -p "$folder/sounds" "$folder/music" "$folder/fonts" "$folder/licences"

for program in scroll-runner scroll-runner-replay; do
  $triple-strip -o "$folder/$program.exe" "$build/$program.exe"
done
# The game looks for its images beside itself.
cp "$source"/assets/*.png "$folder/"
[[ $(find "$folder" -maxdepth 1 -name '*.png' | wc -l) -eq 7 ]] ||
  { echo "make-package: expected the seven images of assets/" >&2; exit 1; }
# And its sound effects in sounds\ beside itself, as sounds/NAME.wav.
cp "$source"/assets/sounds/*.wav "$folder/sounds/"
[[ $(find "$folder/sounds" -maxdepth 1 -name '*.wav' | wc -l) -eq 8 ]] ||
  { echo "make-package: expected the eight sound effects of assets/sounds/" >&2; exit 1; }
# And its tunes in music\ beside itself, as music/NAME.wav.
cp "$source"/assets/music/*.wav "$folder/music/"
[[ $(find "$folder/music" -maxdepth 1 -name '*.wav' | wc -l) -eq 4 ]] ||
  { echo "make-package: expected the four tunes of assets/music/" >&2; exit 1; }
for wav in "$folder"/sounds/*.wav "$folder"/music/*.wav; do
  [[ $(head -c4 "$wav") == RIFF && $(tail -c+9 "$wav" | head -c4) == WAVE ]] ||
    { echo "make-package: ${wav##*/} is not a WAV file" >&2; exit 1; }
done

cp "$font_dir/unifont_jp.otf" "$folder/fonts/"
cp /usr/share/doc/fonts-unifont/copyright "$folder/fonts/unifont-copyright.txt"
cp "$source/packaging/copyright" "$folder/licences/scroll-runner.txt"
cp "$libs"/share/licences/*.txt "$folder/licences/"
# The C runtime start-up code and winpthreads from mingw-w64.
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$folder/licences/mingw-w64.txt"

# Notepad reads either line ending, but older ones only CRLF.
sed 's/$/\r/' >"$folder/README.txt" <<EOF
Scroll Runner $version for Windows (64-bit)
===========================================

A small 2D side-scrolling game. From the zip, unpack the whole folder
anywhere and double-click scroll-runner.exe. Nothing is installed and nothing
else is needed: the game looks for its images beside itself, for its sound
effects in sounds\\, for its tunes in music\\ and for its font in fonts\\.

ScrollRunner-$version-setup.exe installs the same folder for you alone (no
administrator rights) with a Start-menu entry, and a double-click on a
session record (.keys) then watches it. "Installed apps" in Windows'
settings removes the game again; your settings and records stay.

Keys: Up/Down and Enter in the menu, Left/Right to walk, Space to jump,
Esc or P to pause, BackSpace to go back to the menu from the instructions
or a paused round, M to switch the sound off and on. Close the window to
quit.

Game pads (Xbox-style pads and the others Windows or SDL know) work at any
time, plugged in before or during the game: the d-pad or the left stick to
move, A to jump, Start to choose or pause, B or Back to go back. Keys, pad
buttons, volume and mute are set in settings.ini, which the game writes
with its defaults under %APPDATA% when there is none.

scroll-runner-replay.exe is a command-line tool that plays the game from a
key script without a window and writes traces and screenshots; run
  scroll-runner-replay.exe --help
in a command prompt for its options.

Contents
  scroll-runner.exe          the game
  scroll-runner-replay.exe   the replay tool
  *.png                      the game's images
  sounds\\*.wav               the game's sound effects
  music\\*.wav                the game's tunes
  fonts\\unifont_jp.otf       GNU Unifont (Japanese), with its copyright
  licences\\                  the game's licence (scroll-runner.txt) and
                             those of the libraries linked into the
                             programs: zlib, libpng, FreeType, SDL2 (with
                             its HIDAPI), SDL2_image, SDL2_ttf, and
                             mingw-w64's runtime
                             (libstdc++ and libgcc are linked in under the
                             GCC Runtime Library Exception)
EOF

# CMake's zip writer marks non-ASCII names as UTF-8, so that Windows' own
# unzipping spells the logo's Japanese file name right (Debian's zip does not).
(cd "$build" && cmake -E tar cf "$zip" --format=zip "$name")
echo "$zip"
