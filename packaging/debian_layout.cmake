# Run by CPack on the staged files of a package, just before it packs them
# (CPACK_PRE_BUILD_SCRIPTS). For the Debian package:
#  - the programs move from /usr/bin to /usr/games, where Debian keeps games;
#    the game still finds its images at <its folder>/../share/scroll-runner/;
#  - they lose the compiler's .comment and .note sections, which a stripped
#    program does not need, as in Debian's own packages.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB programs "${usr}/bin/*")
if(NOT programs)
  message(FATAL_ERROR "debian_layout: no programs staged in ${usr}/bin")
endif()
file(MAKE_DIRECTORY "${usr}/games")
foreach(program IN LISTS programs)
  execute_process(
    COMMAND "${CPACK_SCROLL_RUNNER_STRIP}" --remove-section=.comment --remove-section=.note
            "${program}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "debian_layout: ${CPACK_SCROLL_RUNNER_STRIP} failed on ${program}")
  endif()
  get_filename_component(name "${program}" NAME)
  file(RENAME "${program}" "${usr}/games/${name}")
endforeach()
file(GLOB left "${usr}/bin/*")
if(left)
  message(FATAL_ERROR "debian_layout: ${usr}/bin still holds ${left}")
endif()
file(REMOVE_RECURSE "${usr}/bin")
