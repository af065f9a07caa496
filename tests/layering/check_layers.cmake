# Fails when a source file under src/ includes a header from a layer it must
# not see, or when anything outside src/kit includes SDL.
#
#   cmake -DSRC=<repo>/src -P check_layers.cmake
#
# Each folder may include the folders listed for it (and itself):
#   kit      kit
#   shared   kit/kit.h
#   stage    shared, kit/kit.h
#   screens  shared, kit/kit.h
#   main     shared, stage, screens, kit
set(allowed_kit "kit/")
set(allowed_shared "kit/kit.h")
set(allowed_stage "shared/;kit/kit.h")
set(allowed_screens "shared/;kit/kit.h")
set(allowed_main "shared/;stage/;screens/;kit/")

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(faults "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" layer "${source}")
  if(NOT DEFINED allowed_${layer})
    list(APPEND faults "${source}: folder '${layer}' has no place in the layering")
    continue()
  endif()
  file(STRINGS "${SRC}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "<SDL" AND NOT layer STREQUAL "kit")
      list(APPEND faults "${source}: includes SDL; only src/kit may")
    endif()
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    if(header MATCHES "^${layer}/")
      continue()
    endif()
    set(ok FALSE)
    foreach(prefix IN LISTS allowed_${layer})
      string(FIND "${header}" "${prefix}" at)
      if(at EQUAL 0)
        set(ok TRUE)
      endif()
    endforeach()
    if(NOT ok)
      list(APPEND faults "${source}: includes \"${header}\", which '${layer}' may not see")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "layering broken:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "layering holds for ${count} files")
