# Install rules and the Debian package: the programs in bin/, the images in
# share/scroll-runner/, a menu entry, the type of the game's records, a
# software-centre entry, icons, section 6 manual pages, the copyright and the
# changelog.
#
#   cmake --install build/release --prefix /usr/local
#   cd build/release && cpack -G DEB      # scroll-runner_<version>_amd64.deb

# Not GNUInstallDirs: the game finds its images at <exe dir>/../share/
# scroll-runner/, so these two folders must stay side by side.
set(SCROLL_RUNNER_BIN_DIR bin)
set(SCROLL_RUNNER_DATA_DIR share/scroll-runner)

install(TARGETS scroll-runner RUNTIME DESTINATION ${SCROLL_RUNNER_BIN_DIR})
install(FILES ${SCROLL_RUNNER_IMAGES} DESTINATION ${SCROLL_RUNNER_DATA_DIR})
install(FILES ${SCROLL_RUNNER_SOUNDS} DESTINATION ${SCROLL_RUNNER_DATA_DIR}/sounds)
install(FILES ${SCROLL_RUNNER_MUSIC} DESTINATION ${SCROLL_RUNNER_DATA_DIR}/music)
install(FILES ${SCROLL_RUNNER_STAGES} DESTINATION ${SCROLL_RUNNER_DATA_DIR}/stages)
install(FILES packaging/scroll-runner.desktop DESTINATION share/applications)
# The type of the game's session records (application/x-scroll-runner-record,
# by the .keys name or the first line) and of its shared stages
# (application/x-scroll-runner-stage, by the .srstage name), which the menu
# entry opens: a file manager then watches a record, or installs a shared
# stage, with the game. Debian's shared-mime-info
# rebuilds its database when this folder changes.
install(FILES packaging/scroll-runner.xml DESTINATION share/mime/packages)
# The game's entry in software centres (AppStream).
install(FILES packaging/io.github.scrollrunner.ScrollRunner.metainfo.xml DESTINATION share/metainfo)

# The icon is the hero: 32 x 32 as drawn, 64 and 128 scaled pixel for pixel
# by packaging/make_icons.sh (committed, so the build needs no ImageMagick).
install(FILES assets/hito.png DESTINATION share/icons/hicolor/32x32/apps RENAME scroll-runner.png)
foreach(size IN ITEMS 64 128)
  install(FILES packaging/icons/scroll-runner-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME scroll-runner.png)
endforeach()

# Manual pages and the changelog are shipped gzipped (-n: no name or time
# stamp inside, so the package is the same from build to build), as Debian's
# own packages are. FILE is a copy in the build folder; FILE.gz is installed.
find_program(SCROLL_RUNNER_GZIP gzip REQUIRED)
function(scroll_runner_install_gzipped file destination)
  get_filename_component(name "${file}" NAME)
  add_custom_command(OUTPUT "${file}.gz"
    COMMAND "${SCROLL_RUNNER_GZIP}" -9nkf "${file}"
    DEPENDS "${file}"
    VERBATIM)
  add_custom_target(${name}-gzipped ALL DEPENDS "${file}.gz")
  install(FILES "${file}.gz" DESTINATION ${destination})
endfunction()

function(scroll_runner_manual name)
  set(page "${PROJECT_BINARY_DIR}/packaging/${name}.6")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/${name}.6.in" "${page}" @ONLY)
  scroll_runner_install_gzipped("${page}" share/man/man6)
endfunction()
scroll_runner_manual(scroll-runner)

# The copyright (machine-readable, in Debian's format) and the changelog. The
# game is its own upstream, so its one changelog is changelog.gz.
set(SCROLL_RUNNER_DOC_DIR share/doc/scroll-runner)
install(FILES packaging/copyright DESTINATION ${SCROLL_RUNNER_DOC_DIR})
configure_file(packaging/changelog "${PROJECT_BINARY_DIR}/packaging/changelog" COPYONLY)
scroll_runner_install_gzipped("${PROJECT_BINARY_DIR}/packaging/changelog" ${SCROLL_RUNNER_DOC_DIR})

# tools/ joins the build after this file, so the replay tool is looked for
# once the whole top-level folder has been read.
function(scroll_runner_install_replay)
  if(TARGET scroll-runner-replay)
    install(TARGETS scroll-runner-replay RUNTIME DESTINATION ${SCROLL_RUNNER_BIN_DIR})
    scroll_runner_manual(scroll-runner-replay)
  endif()
endfunction()
cmake_language(DEFER CALL scroll_runner_install_replay)

# The Debian package. The library dependencies come from dpkg-shlibdeps
# (dpkg-dev), so they name the versions the binaries were linked against;
# the font is opened by path at run time, so it is named by hand.
set(SCROLL_RUNNER_MAINTAINER "Scroll Runner developers <scroll-runner@example.org>"
  CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME scroll-runner)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SCROLL_RUNNER_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling jump-and-run game")
set(CPACK_PACKAGE_DESCRIPTION
"Scroll Runner is a small 2D side-scrolling action game. The stage scrolls
left by itself; run and jump a pixel-art hero across holes and spike
clusters, climb the platforms and reach the white goal at the end of the
stage. Arrow keys walk, Space jumps.

The package also holds scroll-runner-replay, which plays the game from a key
script without a window and writes game-state traces and screenshots.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SCROLL_RUNNER_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-unifont (>= 1:15.0.01)")
# The record type means something only to a MIME database; its package's
# trigger (and desktop-file-utils' for the menu entry) updates the caches
# whenever the game is installed or removed, so no maintainer script is needed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info")
# Debian keeps games in /usr/games: packaging/debian_layout.cmake moves the
# programs there in the staged files.
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/debian_layout.cmake")
set(CPACK_SCROLL_RUNNER_STRIP "${CMAKE_STRIP}")
include(CPack)
