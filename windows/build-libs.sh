#!/usr/bin/env bash
# Builds the libraries the Windows game links (zlib, libpng, FreeType, SDL2,
# SDL2_image, SDL2_ttf) from Debian's own source packages with mingw-w64,
# static, into a cache outside the work tree, and prints that folder.
#
# The folder is named after the source versions apt offers, the compiler's
# packages and this script and the toolchain file, so a second run with
# nothing changed reuses it at once (and touches no network).
#
#   windows/build-libs.sh            # prints e.g. /var/cache/scroll-runner/mingw/3f2a...
#
# SCROLL_RUNNER_CACHE moves the cache (default /var/cache/scroll-runner, or
# ~/.cache/scroll-runner when that cannot be written). Needs deb-src entries
# (windows/enable-deb-src.sh) and the packages in scripts/packages.txt.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
toolchain="$here/mingw-w64-x86_64.cmake"
triple=x86_64-w64-mingw32
jobs=$(nproc)
# In build order: each one's dependencies come before it.
packages=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf)

say() { echo "build-libs: $*" >&2; }
die() { say "$*"; exit 1; }

cache_root() {
  local root="${SCROLL_RUNNER_CACHE:-}"
  if [[ -z "$root" ]]; then
    root=/var/cache/scroll-runner
    if ! mkdir -p "$root" 2>/dev/null || [[ ! -w "$root" ]]; then
      root="${XDG_CACHE_HOME:-$HOME/.cache}/scroll-runner"
    fi
  fi
  mkdir -p "$root/mingw"
  echo "$root"
}

# Every version apt could fetch for a source package, newest first.
source_versions() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -rVu
}

cache_key() {
  {
    for package in "${packages[@]}"; do
      echo "$package $(source_versions "$package" | tr '\n' ' ')"
    done
    dpkg-query -W -f='${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix \
      g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 cmake
    cat "$here/build-libs.sh" "$toolchain"
  } | sha256sum | cut -c1-16
}

# apt-get source of the newest version that can actually be fetched (a
# security update's source may lag behind its binary).
fetch_source() {
  local package=$1 version
  for version in $(source_versions "$package"); do
    if apt-get source -qq --only-source "$package=$version" >>"$log" 2>&1; then
      echo "$package $version" >>"$prefix/source-versions.txt"
      return 0
    fi
    say "$package $version: could not fetch its source, trying an older one"
  done
  die "no source of $package could be fetched (are deb-src entries enabled? see windows/enable-deb-src.sh)"
}

source_dir() {
  # apt-get source unpacks into <package>-<upstream version>/.
  local dir
  dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1)
  [[ -n "$dir" ]] || die "the source of $1 was not unpacked"
  echo "$dir"
}

cmake_build() {
  local src=$1
  shift
  cmake -S "$src" -B "$src/_mingw" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DSCROLL_RUNNER_MINGW_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
  cmake --build "$src/_mingw" -j"$jobs" >>"$log" 2>&1
  cmake --install "$src/_mingw" >>"$log" 2>&1
}

build_zlib() {
  # Debian's zlib source has no win32/ makefile; its configure knows mingw.
  (cd "$(source_dir zlib)" &&
    CHOST=$triple CC=$triple-gcc-posix AR=$triple-ar RANLIB=$triple-ranlib CFLAGS=-O2 \
      ./configure --static --prefix="$prefix" &&
    make -j"$jobs" libz.a && make install) >>"$log" 2>&1
}

build_libpng() {
  cmake_build "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF
}

build_freetype() {
  # Unifont is a plain outline font: no shaping, no compressed or colour
  # glyphs needed.
  cmake_build "$(source_dir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
}

build_sdl2() {
  # The game uses video, events, timers, the audio device and game
  # controllers (no rumble, no motion sensors), and enters at its own WinMain
  # (no SDL2main). Sound and pads come from every Windows back end SDL offers
  # with mingw-w64's headers; SDL leaves out quietly whatever it cannot find,
  # so check_sdl2_config names what must be there.
  cmake_build "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL2_DISABLE_UNINSTALL=ON -DSDL_AUDIO=ON -DSDL_DIRECTX=ON \
    -DSDL_WASAPI=ON -DSDL_DISKAUDIO=ON -DSDL_DUMMYAUDIO=ON -DSDL_JOYSTICK=ON -DSDL_XINPUT=ON \
    -DSDL_HIDAPI=ON -DSDL_HIDAPI_JOYSTICK=ON -DSDL_HIDAPI_LIBUSB=OFF -DSDL_HAPTIC=OFF \
    -DSDL_SENSOR=OFF -DSDL_VULKAN=OFF
  check_sdl2_config
}

# The sound and pad back ends the game's SDL must have: the three Windows
# sound APIs, the disk writer (the Wine test records the game's sound with
# it) and the dummy one, and every way Windows reports a pad.
check_sdl2_config() {
  local config="$prefix/include/SDL2/SDL_config.h" missing=()
  for feature in AUDIO_DRIVER_WASAPI AUDIO_DRIVER_DSOUND AUDIO_DRIVER_WINMM AUDIO_DRIVER_DISK \
    AUDIO_DRIVER_DUMMY JOYSTICK_XINPUT JOYSTICK_DINPUT JOYSTICK_RAWINPUT JOYSTICK_HIDAPI; do
    grep -Eq "^#define SDL_$feature +1\b" "$config" || missing+=("$feature")
  done
  grep -Eq "^#define SDL_(AUDIO|JOYSTICK)_DISABLED" "$config" && missing+=("audio or joystick")
  ((${#missing[@]} == 0)) || die "SDL2 was built without: ${missing[*]} (see $config)"
}

build_sdl2_image() {
  # PNG through libpng, linked in (not loaded as a DLL); no other formats.
  local off=()
  for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$format=OFF")
  done
  cmake_build "$(source_dir libsdl2-image)" -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF "${off[@]}"
}

build_sdl2_ttf() {
  cmake_build "$(source_dir libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_SAMPLES=OFF
}

# The libraries are linked into the programs, so their licences travel with
# them (FreeType under its FTL, of its two).
copy_licences() {
  local dir="$prefix/share/licences"
  mkdir -p "$dir"
  cp "$(source_dir zlib)/LICENSE" "$dir/zlib.txt"
  cp "$(source_dir libpng1.6)/LICENSE" "$dir/libpng.txt"
  cp "$(source_dir freetype)/docs/FTL.TXT" "$dir/FreeType.txt"
  cp "$(source_dir libsdl2)/LICENSE.txt" "$dir/SDL2.txt"
  # SDL's pad support reads USB pads through its copy of HIDAPI (BSD, of
  # its three licences).
  cp "$(source_dir libsdl2)/src/hidapi/LICENSE-bsd.txt" "$dir/hidapi.txt"
  cp "$(source_dir libsdl2-image)/LICENSE.txt" "$dir/SDL2_image.txt"
  cp "$(source_dir libsdl2-ttf)/LICENSE.txt" "$dir/SDL2_ttf.txt"
}

# Every library here is static, so what each needs privately is what a
# program must link; and SDL's mingw defaults (-mwindows, SDL2main) are the
# programs' own choice, not the library's. SDL2_image and SDL2_ttf write a
# .pc file only when built shared, so theirs are written here.
write_pkgconfig() {
  local dir="$prefix/lib/pkgconfig" image_version ttf_version
  [[ -f "$dir/sdl2.pc" ]] || die "SDL2 installed no sdl2.pc"
  sed -i -E '/^(Libs|Libs.private|Cflags):/ s/ ?(-mwindows|-lmingw32|-lSDL2main|-Dmain=SDL_main)//g' \
    "$dir/sdl2.pc"
  image_version=$(basename "$(source_dir libsdl2-image)" | sed -E 's/^libsdl2-image-([0-9.]+).*/\1/')
  ttf_version=$(basename "$(source_dir libsdl2-ttf)" | sed -E 's/^libsdl2-ttf-([0-9.]+).*/\1/')
  cat >"$dir/SDL2_image.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_image
Description: image loading library for Simple DirectMedia Layer (PNG only, static)
Version: $image_version
Requires: sdl2
Requires.private: libpng
Libs: -L\${libdir} -lSDL2_image
Cflags: -I\${includedir}/SDL2
EOF
  cat >"$dir/SDL2_ttf.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_ttf
Description: TrueType font library for Simple DirectMedia Layer (static)
Version: $ttf_version
Requires: sdl2
Requires.private: freetype2
Libs: -L\${libdir} -lSDL2_ttf
Cflags: -I\${includedir}/SDL2
EOF
}

command -v $triple-g++-posix >/dev/null || die "$triple-g++-posix is missing (g++-mingw-w64-x86-64-posix)"
[[ -n "$(source_versions zlib)" ]] ||
  die "apt knows no source packages: run windows/enable-deb-src.sh first"

root=$(cache_root)
key=$(cache_key)
prefix="$root/mingw/$key"
exec 9>"$root/mingw/lock"
flock 9  # one build at a time; a waiting run then finds the finished one

if [[ ! -f "$prefix/.complete" ]]; then
  # Under the lock, an unfinished folder is a build that failed or was cut off.
  for dir in "$root"/mingw/*/; do
    [[ -f "$dir/.complete" ]] || rm -rf "$dir"
  done
  mkdir -p "$prefix"
  log="$prefix/build.log"
  work=$(mktemp -d "$root/mingw/src.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  say "building the Windows libraries into $prefix (log: $log)"
  started=$SECONDS
  failed() {
    say "failed; the end of $log:"
    tail -n 40 "$log" >&2
    exit 1
  }
  set -o errtrace
  trap failed ERR
  cd "$work"
  for package in "${packages[@]}"; do fetch_source "$package"; done
  for step in zlib libpng freetype sdl2 sdl2_image sdl2_ttf; do
    say "  $step"
    "build_$step"
  done
  write_pkgconfig
  copy_licences
  touch "$prefix/.complete"
  say "done in $((SECONDS - started)) s"
fi
echo "$prefix"
