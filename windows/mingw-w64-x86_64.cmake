# Cross-compiling for 64-bit Windows with Debian's mingw-w64, for the game and
# for the libraries it links (windows/build-libs.sh builds those with this
# same file). The posix thread model: the kit sleeps with std::this_thread.
#
# SCROLL_RUNNER_MINGW_PREFIX names the folder holding the Windows builds of
# zlib, libpng, FreeType, SDL2, SDL2_image and SDL2_ttf; scripts/windows.sh
# sets it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SCROLL_RUNNER_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SCROLL_RUNNER_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SCROLL_RUNNER_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SCROLL_RUNNER_MINGW_TRIPLE}-windres)
set(CMAKE_AR /usr/bin/${SCROLL_RUNNER_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${SCROLL_RUNNER_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

if(NOT SCROLL_RUNNER_MINGW_PREFIX AND DEFINED ENV{SCROLL_RUNNER_MINGW_PREFIX})
  set(SCROLL_RUNNER_MINGW_PREFIX "$ENV{SCROLL_RUNNER_MINGW_PREFIX}")
endif()
if(NOT SCROLL_RUNNER_MINGW_PREFIX)
  message(FATAL_ERROR "SCROLL_RUNNER_MINGW_PREFIX is not set: build with scripts/windows.sh, "
                      "which builds the Windows libraries first")
endif()
set(SCROLL_RUNNER_MINGW_PREFIX "${SCROLL_RUNNER_MINGW_PREFIX}" CACHE PATH
    "Folder holding the Windows builds of the game's libraries")
# try_compile projects read this file again and need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SCROLL_RUNNER_MINGW_PREFIX)

# Libraries and headers come only from the mingw-w64 sysroot and the prefix,
# never from the build machine; programs run here come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${SCROLL_RUNNER_MINGW_TRIPLE} "${SCROLL_RUNNER_MINGW_PREFIX}")
set(CMAKE_PREFIX_PATH "${SCROLL_RUNNER_MINGW_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the prefix's .pc files alone, and with --static: every
# library there is a static one, so its private dependencies must be linked.
set(ENV{PKG_CONFIG_LIBDIR} "${SCROLL_RUNNER_MINGW_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

# SSE2 arithmetic (x86-64's own; never x87), so floats round exactly as on
# Linux. The project adds -ffp-contract=off itself.
set(CMAKE_C_FLAGS_INIT "-mfpmath=sse -msse2")
set(CMAKE_CXX_FLAGS_INIT "-mfpmath=sse -msse2")
# libgcc, libstdc++ and winpthreads linked in: the programs need no DLLs of
# the compiler's.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
