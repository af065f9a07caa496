# Proves that "make-sounds --check" fails when it should: a sound file that
# has gone stale, one that is missing, and a source with a mistake must all
# be reported, and the files that are fine must not be.
#
# Run by CTest as: cmake -DTOOL=... -DSOURCES=... -DWORK=... -P this file

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Runs the tool; stops the test unless it exits with `want`. OUT gets what it
# printed.
function(make_sounds want)
  execute_process(COMMAND "${TOOL}" ${ARGN} RESULT_VARIABLE got OUTPUT_VARIABLE text ERROR_VARIABLE text)
  if(NOT got STREQUAL "${want}")
    message(FATAL_ERROR "make-sounds ${ARGN}: status ${got}, wanted ${want}\n${text}")
  endif()
  set(OUT "${text}" PARENT_SCOPE)
endfunction()

make_sounds(0 "${SOURCES}" "${WORK}/sounds")
make_sounds(0 --check "${SOURCES}" "${WORK}/sounds")

# One file swapped for another, one gone: exactly those two are named.
file(COPY_FILE "${WORK}/sounds/choose.wav" "${WORK}/sounds/back.wav")
file(REMOVE "${WORK}/sounds/land.wav")
make_sounds(1 --check "${SOURCES}" "${WORK}/sounds")
string(REGEX MATCHALL "sounds/[a-z]+\\.wav (differs|is missing)" named "${OUT}")
if(NOT named STREQUAL "sounds/land.wav is missing;sounds/back.wav differs")
  message(FATAL_ERROR "expected back.wav and land.wav to be named, got:\n${OUT}")
endif()

# A pitch without its unit stops the build at that line, and nothing is
# written.
file(COPY "${SOURCES}/" DESTINATION "${WORK}/sources" FILES_MATCHING PATTERN "*.txt")
file(READ "${WORK}/sources/jump.txt" text)
string(REGEX REPLACE "\npitch[^\n]*" "\npitch    260" text "${text}")
file(WRITE "${WORK}/sources/jump.txt" "${text}")
make_sounds(2 "${WORK}/sources" "${WORK}/broken")
if(NOT OUT MATCHES "jump\\.txt:[0-9]+: pitch wants")
  message(FATAL_ERROR "expected an error naming jump.txt and its pitch line, got:\n${OUT}")
endif()
if(EXISTS "${WORK}/broken")
  message(FATAL_ERROR "no sound should be written when a source is broken")
endif()
