# Proves that "make-assets --check" fails when it should: a committed image
# that has gone stale, one that is missing, and a source with a typo must
# all be reported, and the images that are fine must not be.
#
# Run by CTest as: cmake -DTOOL=... -DSOURCES=... -DWORK=... -P this file

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_tool expected_status out_var)
  execute_process(COMMAND "${TOOL}" ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "${expected_status}")
    message(FATAL_ERROR "make-assets ${ARGN}\nexited ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

# Freshly written images match their sources.
run_tool(0 out "${SOURCES}" "${WORK}/images")
run_tool(0 out --check "${SOURCES}" "${WORK}/images")

# Swap one image for another of the same size and drop a second one.
file(COPY_FILE "${WORK}/images/ti.png" "${WORK}/images/kusa.png")
file(REMOVE "${WORK}/images/toge.png")
run_tool(1 out --check "${SOURCES}" "${WORK}/images")
string(REGEX MATCHALL "[^\n]+\n" lines "${out}")
set(reported "")
foreach(line IN LISTS lines)
  if(line MATCHES "/images/([^ /]+\\.png) ")
    list(APPEND reported "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT reported)
if(NOT reported STREQUAL "kusa.png;toge.png")
  message(FATAL_ERROR "expected kusa.png and toge.png to be reported, got '${reported}':\n${out}")
endif()

# A colour key that the palette lacks is an error naming file and line.
file(COPY "${SOURCES}/" DESTINATION "${WORK}/sources" FILES_MATCHING PATTERN "*.txt")
file(READ "${WORK}/sources/dai.txt" art)
string(REGEX REPLACE "\nart\n(.)" "\nart\n?" art "${art}")
file(WRITE "${WORK}/sources/dai.txt" "${art}")
run_tool(2 out "${WORK}/sources" "${WORK}/broken")
if(NOT out MATCHES "dai\\.txt:[0-9]+: .*'\\?'")
  message(FATAL_ERROR "expected an error naming dai.txt and the bad key, got:\n${out}")
endif()
if(EXISTS "${WORK}/broken")
  message(FATAL_ERROR "no images should be written when a source is broken")
endif()
