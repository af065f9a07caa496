#!/usr/bin/env bash
# Builds the libraries the browser game links (zlib, libpng, FreeType, SDL2,
# SDL2_image, SDL2_ttf) from Debian's own source packages with emscripten,
# static, into a cache outside the work tree, and prints that folder.
#
# The folder also holds emscripten's own settings and library cache
# (emscripten.config, emscripten-cache/): Debian's cache under
# /usr/share/emscripten is read-only, so a private copy of it takes the
# libraries emscripten builds for itself. The folder is named after the
# source versions apt offers, the compiler's packages, this script and the
# toolchain file, so a second run with nothing changed reuses it at once (and
# touches no network).
#
#   web/build-libs.sh            # prints e.g. /var/cache/scroll-runner/web/3f2a...
#
# SCROLL_RUNNER_CACHE moves the cache (default /var/cache/scroll-runner, or
# ~/.cache/scroll-runner when that cannot be written). Needs deb-src entries
# (windows/enable-deb-src.sh) and the packages in scripts/packages.txt and
# scripts/packages-web.txt.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
toolchain="$here/emscripten.cmake"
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
  mkdir -p "$root/web"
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
    dpkg-query -W -f='${Package} ${Version}\n' emscripten binaryen clang-14 lld-14 llvm-14 cmake
    cat "$here/build-libs.sh" "$toolchain"
  } | sha256sum | cut -c1-16
}

# emscripten's settings as Debian ships them, with the cache moved to a
# private, writable copy of Debian's.
make_emscripten_config() {
  local cache="$prefix/emscripten-cache"
  cp -a /usr/share/emscripten/cache "$cache"
  rm -f "$cache/cache.lock"
  sed -E -e '/^FROZEN_CACHE *=/d' -e '/^CACHE *=/d' /usr/share/emscripten/.emscripten \
    >"$prefix/emscripten.config"
  printf "\nCACHE = '%s'\nFROZEN_CACHE = False\n" "$cache" >>"$prefix/emscripten.config"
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
  emcmake cmake -S "$src" -B "$src/_web" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DSCROLL_RUNNER_WEB_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
  cmake --build "$src/_web" -j"$jobs" >>"$log" 2>&1
  cmake --install "$src/_web" >>"$log" 2>&1
}

build_zlib() {
  (cd "$(source_dir zlib)" &&
    CFLAGS=-Os emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j"$jobs" libz.a && emmake make install) >>"$log" 2>&1
}

build_libpng() {
  cmake_build "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}

# FreeType with only what the game's font needs: unifont_jp.otf holds
# CID-keyed CFF outlines in an OpenType file, drawn in monochrome with the
# font's own hints (the CFF driver scales hinted outlines through pshinter).
# The other drivers, the auto-hinter, the anti-aliasing and SDF renderers,
# compressed fonts, colour and bitmap glyphs and variations stay out; the
# modules left draw the same pixels as a full FreeType.
freetype_modules=(
  "FT_Driver_ClassRec, cff_driver_class" "FT_Module_Class, psaux_module_class"
  "FT_Module_Class, pshinter_module_class" "FT_Module_Class, sfnt_module_class"
  "FT_Renderer_Class, ft_raster1_renderer_class")
freetype_options_off=(
  FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_POSTSCRIPT_NAMES
  FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS
  FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG
  TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS
  TT_CONFIG_OPTION_POSTSCRIPT_NAMES TT_CONFIG_OPTION_BYTECODE_INTERPRETER
  TT_CONFIG_OPTION_SUBPIXEL_HINTING TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF
  TT_CONFIG_CMAP_FORMAT_0 TT_CONFIG_CMAP_FORMAT_2 TT_CONFIG_CMAP_FORMAT_6
  TT_CONFIG_CMAP_FORMAT_8 TT_CONFIG_CMAP_FORMAT_10 TT_CONFIG_CMAP_FORMAT_13
  TT_CONFIG_CMAP_FORMAT_14)

configure_freetype() {
  local config="$1/include/freetype/config" module option
  for module in "${freetype_modules[@]}"; do
    echo "FT_USE_MODULE( $module )"
  done >"$config/ftmodule.h"
  for option in "${freetype_options_off[@]}"; do
    grep -Eq "^#define +$option\b" "$config/ftoption.h" || die "FreeType has no option $option"
    sed -E -i "s@^#define +$option\b.*@/* & */@" "$config/ftoption.h"
  done
}

build_freetype() {
  local src
  src=$(source_dir freetype)
  configure_freetype "$src"
  cmake_build "$src" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON
}

build_sdl2() {
  # SDL's browser back ends: video on a canvas, drawn by SDL's software
  # renderer (the kit asks for it where the display names no refresh rate, as
  # a browser's does), sound through Web Audio, pads through the Gamepad API.
  # No threads: the page is one. No OpenGL, no YUV textures and no 16-bit
  # blitters: the game draws 32-bit pictures only.
  cmake_build "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL2_DISABLE_UNINSTALL=ON -DSDL_AUDIO=ON -DSDL_JOYSTICK=ON \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_VULKAN=OFF \
    -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_OFFSCREEN=OFF -DSDL_DISKAUDIO=OFF \
    -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_LOADSO=OFF \
    "-DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0 -DSDL_HAVE_BLIT_N_RGB565=0"
  check_sdl2_config
}

# The browser back ends the game's SDL must have, and none it leaves out.
check_sdl2_config() {
  local config="$prefix/include/SDL2/SDL_config.h" missing=() extra=()
  for feature in AUDIO_DRIVER_EMSCRIPTEN JOYSTICK_EMSCRIPTEN VIDEO_DRIVER_EMSCRIPTEN; do
    grep -Eq "^#define SDL_$feature +1\b" "$config" || missing+=("$feature")
  done
  for feature in VIDEO_OPENGL VIDEO_OPENGL_ES2 VIDEO_RENDER_OGL_ES2 VIDEO_DRIVER_OFFSCREEN; do
    grep -Eq "^#define SDL_$feature +1\b" "$config" && extra+=("$feature")
  done
  ((${#missing[@]} == 0)) || die "SDL2 was built without: ${missing[*]} (see $config)"
  ((${#extra[@]} == 0)) || die "SDL2 was built with: ${extra[*]} (see $config)"
}

build_sdl2_image() {
  # PNG through libpng, linked in; no other formats.
  local off=()
  for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$format=OFF")
  done
  cmake_build "$(source_dir libsdl2-image)" -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF "${off[@]}"
}

build_sdl2_ttf() {
  cmake_build "$(source_dir libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_SAMPLES=OFF
}

# The libraries are linked into the page, so their licences travel with it
# (FreeType under its FTL, of its two).
copy_licences() {
  local dir="$prefix/share/licences"
  mkdir -p "$dir"
  cp "$(source_dir zlib)/LICENSE" "$dir/zlib.txt"
  cp "$(source_dir libpng1.6)/LICENSE" "$dir/libpng.txt"
  cp "$(source_dir freetype)/docs/FTL.TXT" "$dir/FreeType.txt"
  cp "$(source_dir libsdl2)/LICENSE.txt" "$dir/SDL2.txt"
  cp "$(source_dir libsdl2-image)/LICENSE.txt" "$dir/SDL2_image.txt"
  cp "$(source_dir libsdl2-ttf)/LICENSE.txt" "$dir/SDL2_ttf.txt"
}

# SDL2_image and SDL2_ttf write a .pc file only when built shared, so theirs
# are written here.
write_pkgconfig() {
  local dir="$prefix/lib/pkgconfig" image_version ttf_version
  [[ -f "$dir/sdl2.pc" ]] || die "SDL2 installed no sdl2.pc"
  image_version=$(basename "$(source_dir libsdl2-image)" | sed -E 's/^libsdl2-image-([0-9.]+).*/\1/')
  ttf_version=$(basename "$(source_dir libsdl2-ttf)" | sed -E 's/^libsdl2-ttf-([0-9.]+).*/\1/')
  cat >"$dir/SDL2_image.pc" <<PC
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
PC
  cat >"$dir/SDL2_ttf.pc" <<PC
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
PC
}

command -v emcc >/dev/null || die "emcc is missing (emscripten)"
[[ -n "$(source_versions zlib)" ]] ||
  die "apt knows no source packages: run windows/enable-deb-src.sh first"

root=$(cache_root)
key=$(cache_key)
prefix="$root/web/$key"
exec 9>"$root/web/lock"
flock 9  # one build at a time; a waiting run then finds the finished one

if [[ ! -f "$prefix/.complete" ]]; then
  # Under the lock, an unfinished folder is a build that failed or was cut off.
  for dir in "$root"/web/*/; do
    [[ -f "$dir/.complete" ]] || rm -rf "$dir"
  done
  mkdir -p "$prefix"
  log="$prefix/build.log"
  work=$(mktemp -d "$root/web/src.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  say "building the browser's libraries into $prefix (log: $log)"
  started=$SECONDS
  failed() {
    say "failed; the end of $log:"
    tail -n 40 "$log" >&2
    exit 1
  }
  set -o errtrace
  trap failed ERR
  make_emscripten_config
  export EM_CONFIG="$prefix/emscripten.config" EM_CACHE="$prefix/emscripten-cache"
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
