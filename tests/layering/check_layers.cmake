# Fails when a source file includes a header from a layer it must not see, or
# when a file that may not see SDL includes it. Covers src/, tools/ and bench/.
#
#   cmake -DROOT=<repo> -P check_layers.cmake
#
# Each layer may include itself and the prefixes listed for it; a folder that
# is no layer is a fault, so that a new folder gets its place here.
cmake_policy(VERSION 3.25)
# clang-format off
set(layers
  src/kit/headless  src/kit/player  src/kit/sdl  src/kit/net  src/kit
  src/shared  src/stage  src/screens  src/game  src/record  src/main
  tools/replay  tools/route  tools/sounds  tools/assets  bench)
set(below_game  "shared/;stage/;screens/;game/;kit/kit.h")
# The kit's libraries a program may use; the timer link only through its
# one header, and only where the window game is put together.
set(kit_sides   "kit/kit.h;kit/headless/;kit/player/;kit/sdl/")
set(allowed_src/kit           "")
set(allowed_src/kit/headless  "kit/kit.h")
set(allowed_src/kit/player    "kit/kit.h")
set(allowed_src/kit/sdl       "kit/kit.h;kit/player/")
set(allowed_src/kit/net       "")
set(allowed_src/shared        "kit/kit.h")
set(allowed_src/stage         "shared/;kit/kit.h;kit/player/readable_file.h;kit/player/utf8.h")
set(allowed_src/screens       "shared/;kit/kit.h")
set(allowed_src/game          "${below_game}")
set(allowed_src/record        "${below_game};record/;kit/headless/;kit/player/")
set(allowed_src/main          "${below_game};record/;main/;${kit_sides};kit/net/line_link.h")
set(allowed_tools/replay      "${below_game};record/;${kit_sides};tools/replay/")
set(allowed_tools/route       "shared/;stage/;record/record_format.h;kit/kit.h")
set(allowed_tools/sounds      "kit/kit.h;kit/player/;tools/sounds/")
set(allowed_tools/assets      "kit/player/")
set(allowed_bench             "${below_game};record/;${kit_sides};kit/net/line_link.h")
# Who may include SDL's headers: the kit's SDL side; its player side for the
# key names and the per-user folder; the image maker; and the renderer
# benchmark, which measures a bare SDL program beside the game.
set(sees_sdl src/kit/sdl src/kit/player tools/assets bench)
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

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "layering broken:\n  ${text}")
endif()
message(STATUS "layering holds for ${count} files")
