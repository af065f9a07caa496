# Building for the browser with Debian's emscripten, for the game and for the
# libraries it links (web/build-libs.sh builds those with this same file).
#
# SCROLL_RUNNER_WEB_PREFIX names the folder holding the browser builds of
# zlib, libpng, FreeType, SDL2, SDL2_image and SDL2_ttf; scripts/web.sh sets
# it, together with EM_CONFIG and EM_CACHE (emscripten's own settings and
# library cache, kept beside the libraries: Debian's cache is read-only).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT SCROLL_RUNNER_WEB_PREFIX AND DEFINED ENV{SCROLL_RUNNER_WEB_PREFIX})
  set(SCROLL_RUNNER_WEB_PREFIX "$ENV{SCROLL_RUNNER_WEB_PREFIX}")
endif()
if(NOT SCROLL_RUNNER_WEB_PREFIX)
  message(FATAL_ERROR "SCROLL_RUNNER_WEB_PREFIX is not set: build with scripts/web.sh, "
                      "which builds the browser's libraries first")
endif()
set(SCROLL_RUNNER_WEB_PREFIX "${SCROLL_RUNNER_WEB_PREFIX}" CACHE PATH
    "Folder holding the browser builds of the game's libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SCROLL_RUNNER_WEB_PREFIX)

# Libraries and headers from emscripten's sysroot and the prefix alone.
list(APPEND CMAKE_FIND_ROOT_PATH "${SCROLL_RUNNER_WEB_PREFIX}")
set(CMAKE_PREFIX_PATH "${SCROLL_RUNNER_WEB_PREFIX}")

# pkg-config reads the prefix's .pc files alone, with --static: every library
# there is static, so its private dependencies must be linked too.
set(ENV{PKG_CONFIG_LIBDIR} "${SCROLL_RUNNER_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(PKG_CONFIG_ARGN --static)
