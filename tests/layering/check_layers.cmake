# Fails when a source file includes a header from a layer it must not see,
# when a file that may not see SDL includes it, or when files include each
# other in a cycle (a header and its .cpp count as one file: a.h or a.cpp
# including b.h while b.h or b.cpp, perhaps through others, includes a.h).
# Covers src/, tools/ and bench/.
#
#   cmake -DROOT=<repo> -P check_layers.cmake
#
# Each layer may include itself and the prefixes listed for it; a folder that
# is no layer is a fault, so that a new folder gets its place here.
cmake_policy(VERSION 3.25)
# clang-format off
set(layers
  src/base  src/settings
  src/kit/headless  src/kit/player  src/kit/sdl  src/kit/net  src/kit
  src/shared  src/stage  src/screens  src/game  src/record  src/main
  tools/replay  tools/route  tools/sounds  tools/assets  bench)
set(below_kit   "base/;settings/")
set(below_game  "${below_kit};shared/;stage/;screens/;game/;kit/kit.h")
# The kit's libraries a program may use; the timer link only through its
# one header, and only where the window game is put together.
set(kit_sides   "kit/kit.h;kit/headless/;kit/player/;kit/sdl/")
set(allowed_src/base          "")
set(allowed_src/settings      "base/")
set(allowed_src/kit           "")
set(allowed_src/kit/headless  "kit/kit.h;base/")
set(allowed_src/kit/player    "kit/kit.h;${below_kit}")
set(allowed_src/kit/sdl       "kit/kit.h;kit/player/;${below_kit}")
set(allowed_src/kit/net       "base/")
set(allowed_src/shared        "kit/kit.h;${below_kit}")
set(allowed_src/stage         "shared/;kit/kit.h;${below_kit}")
set(allowed_src/screens       "shared/;kit/kit.h;${below_kit}")
set(allowed_src/game          "${below_game}")
set(allowed_src/record        "${below_game};record/;kit/headless/;kit/player/")
set(allowed_src/main          "${below_game};record/;main/;${kit_sides};kit/net/line_link.h")
set(allowed_tools/replay      "${below_game};record/;${kit_sides};tools/replay/")
set(allowed_tools/route       "${below_kit};shared/;stage/;record/record_format.h;kit/kit.h")
set(allowed_tools/sounds      "kit/kit.h;${below_kit};tools/sounds/")
set(allowed_tools/assets      "${below_kit}")
# The speedrun timer (main/timer) is measured beside the game's pass.
set(allowed_bench             "${below_game};record/;${kit_sides};kit/net/line_link.h;main/timer/")
# Who may include SDL's headers: the kit's SDL side; the settings for the
# key and button names and, on Windows, the per-user folder; the image
# maker; and the renderer benchmark, which measures a bare SDL program
# beside the game.
set(sees_sdl src/kit/sdl src/settings tools/assets bench)
# Who may include emscripten's headers, the browser's own calls: the kit's
# SDL side alone, which runs the game in a page.
set(sees_browser src/kit/sdl)
# clang-format on

set(faults "")
set(count 0)
foreach(top IN ITEMS src tools bench)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp")
  foreach(source IN LISTS sources)
    math(EXPR count "${count} + 1")
    set(layer "")
    foreach(candidate IN LISTS layers)
      if(source MATCHES "^${candidate}/" AND layer STREQUAL "")
        set(layer "${candidate}")
      endif()
    endforeach()
    if(layer STREQUAL "")
      list(APPEND faults "${source}: its folder has no place in the layering")
      continue()
    endif()
    # A layer's own headers are named from src/ (or from the root for tools).
    string(REGEX REPLACE "^src/" "" own "${layer}/")
    # A header and its .cpp are one node of the include graph.
    string(REGEX REPLACE "\\.(h|cpp)$" "" node "${source}")
    if(NOT DEFINED edges_${node})
      set(edges_${node} "")
      list(APPEND nodes "${node}")
    endif()
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "<SDL" AND NOT layer IN_LIST sees_sdl)
        list(APPEND faults "${source}: includes SDL, which '${layer}' may not see")
      endif()
      if(line MATCHES "<emscripten" AND NOT layer IN_LIST sees_browser)
        list(APPEND faults "${source}: includes emscripten, which '${layer}' may not see")
      endif()
      if(NOT line MATCHES "\"([^\"]+)\"")
        continue()
      endif()
      set(header "${CMAKE_MATCH_1}")
      # Headers are named from src/, or from the root for tools and bench.
      foreach(place IN ITEMS "src/${header}" "${header}")
        if(EXISTS "${ROOT}/${place}" AND NOT IS_DIRECTORY "${ROOT}/${place}")
          string(REGEX REPLACE "\\.(h|cpp)$" "" target "${place}")
          if(NOT target STREQUAL node)
            list(APPEND edges_${node} "${target}")
          endif()
          break()
        endif()
      endforeach()
      set(ok FALSE)
      foreach(prefix IN LISTS own allowed_${layer})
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
endforeach()

# Takes away, round by round, every file whose includes are all taken away
# already; each file left includes itself through others or leads to one
# that does. One cycle is named by walking from a file left along includes
# that are left until a file comes again; it is taken away, and the rounds
# go on, so that each cycle is named once.
set(left "${nodes}")
while(TRUE)
  set(progress TRUE)
  while(progress)
    set(progress FALSE)
    set(still "")
    foreach(node IN LISTS left)
      set(blocked FALSE)
      foreach(target IN LISTS edges_${node})
        if(NOT gone_${target})
          set(blocked TRUE)
          break()
        endif()
      endforeach()
      if(blocked)
        list(APPEND still "${node}")
      else()
        set(gone_${node} TRUE)
        set(progress TRUE)
      endif()
    endforeach()
    set(left "${still}")
  endwhile()
  if(NOT left)
    break()
  endif()
  list(GET left 0 node)
  set(path "")
  while(NOT node IN_LIST path)
    list(APPEND path "${node}")
    foreach(target IN LISTS edges_${node})
      if(NOT gone_${target})
        set(node "${target}")
        break()
      endif()
    endforeach()
  endwhile()
  list(FIND path "${node}" first)
  list(SUBLIST path ${first} -1 cycle)
  foreach(member IN LISTS cycle)
    set(gone_${member} TRUE)
  endforeach()
  list(APPEND cycle "${node}")
  list(JOIN cycle " -> " text)
  list(APPEND faults "include cycle: ${text}")
endwhile()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "layering broken:\n  ${text}")
endif()
message(STATUS "layering holds for ${count} files")
