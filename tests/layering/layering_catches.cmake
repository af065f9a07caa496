# The layering check on small made-up trees: each row is one or more files,
# each with the one line it holds, and whether the check must refuse them.
#
#   cmake -DCHECK=<check_layers.cmake> -DWORK=<folder> -P layering_catches.cmake
cmake_policy(VERSION 3.25)
# clang-format off
set(rows
  "src/stage/a.cpp|#include \"shared/input.h\"|pass"
  "src/stage/a.cpp|#include \"game/frame_loop.h\"|fail"
  "src/game/a.cpp|#include \"record/ghost_run.h\"|fail"
  "src/record/a.cpp|#include \"main/command_line.h\"|fail"
  "src/record/a.cpp|#include \"kit/sdl/sdl_kit.h\"|fail"
  "src/record/a.cpp|#include \"kit/headless/headless_kit.h\"|pass"
  "src/kit/player/a.cpp|#include \"kit/sdl/sdl_kit.h\"|fail"
  "src/kit/headless/a.cpp|#include \"kit/player/action_state.h\"|fail"
  "src/base/a.cpp|#include \"settings/settings.h\"|fail"
  "src/base/a.cpp|#include <SDL.h>|fail"
  "src/settings/a.cpp|#include \"base/utf8.h\"|pass"
  "src/settings/a.cpp|#include \"kit/kit.h\"|fail"
  "src/settings/a.cpp|#include \"shared/texts.h\"|fail"
  "src/kit/sdl/a.cpp|#include \"settings/settings.h\"|pass"
  "src/kit/sdl/a.cpp|#include \"record/best_run.h\"|fail"
  "src/screens/a.h|#include <SDL.h>|fail"
  "src/main/a.cpp|#include \"kit/sdl/sdl_kit.h\"|pass"
  "src/main/a.cpp|#include \"kit/net/line_link.h\"|pass"
  "src/main/a.cpp|#include \"kit/net/socket_calls.h\"|fail"
  "src/game/a.cpp|#include \"kit/net/line_link.h\"|fail"
  "src/kit/net/a.cpp|#include \"kit/player/action_state.h\"|fail"
  "src/kit/net/a.cpp|#include \"game/frame_loop.h\"|fail"
  "tools/replay/a.cpp|#include \"kit/net/line_link.h\"|fail"
  "src/kit/sdl/a.cpp|#include <emscripten/em_js.h>|pass"
  "src/kit/player/a.cpp|#include <emscripten/em_js.h>|fail"
  "src/main/a.cpp|#include <emscripten.h>|fail"
  "tools/route/a.cpp|#include \"record/key_script.h\"|fail"
  "tools/replay/a.cpp|#include \"main/game_program.h\"|fail"
  "bench/a.cpp|#include \"main/game_program.h\"|fail"
  "bench/a.cpp|#include \"main/timer/timer_feed.h\"|pass"
  "tools/replay/a.cpp|#include \"main/timer/timer_feed.h\"|fail"
  "src/record/a.cpp|#include \"main/timer/timer_events.h\"|fail"
  "src/main/a.cpp|#include \"record/practice/practice_offer.h\"|pass"
  "src/game/a.cpp|#include \"record/practice/practice_points.h\"|fail"
  "src/extra/a.cpp|#include <vector>|fail"
  # Include cycles, a header and its .cpp counting as one file.
  "src/record/a.h|#include \"record/b.h\"|src/record/b.h|#include \"record/a.h\"|fail"
  "src/record/a.h|#include \"record/b.h\"|src/record/b.h|#pragma once|src/record/b.cpp|#include \"record/a.h\"|fail"
  "src/game/a.h|#include \"game/b.h\"|src/game/b.h|#include \"game/c.h\"|src/game/c.h|#pragma once|src/game/c.cpp|#include \"game/a.h\"|fail"
  "tools/replay/a.cpp|#include \"tools/replay/b.h\"|tools/replay/b.h|#pragma once|tools/replay/b.cpp|#include \"tools/replay/a.h\"|tools/replay/a.h|#pragma once|fail"
  "src/record/a.cpp|#include \"record/a.h\"|src/record/a.h|#include \"record/b.h\"|src/record/b.cpp|#include \"record/b.h\"|src/record/b.h|#pragma once|pass"
  "src/game/a.h|#include \"game/b.h\"|src/game/c.h|#include \"game/b.h\"|src/game/b.h|#pragma once|src/game/b.cpp|#include \"game/d.h\"|src/game/d.h|#pragma once|pass")
# clang-format on
set(wrong "")
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" fields "${row}")
  list(POP_BACK fields expected)
  file(REMOVE_RECURSE "${WORK}")
  set(shown "")
  while(fields)
    list(POP_FRONT fields file line)
    file(WRITE "${WORK}/${file}" "${line}\n")
    list(APPEND shown "${file} with '${line}'")
  endwhile()
  list(JOIN shown ", " shown)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK} -P "${CHECK}"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    set(got pass)
  else()
    set(got fail)
  endif()
  if(NOT got STREQUAL expected)
    list(APPEND wrong "${shown}: expected ${expected}, got ${got}")
  endif()
endforeach()
if(wrong)
  list(JOIN wrong "\n  " text)
  message(FATAL_ERROR "the layering check is wrong:\n  ${text}")
endif()
