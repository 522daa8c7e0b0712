# Runs the module ladder check over small trees, each with one fault or none, and expects the check
# to fail with the line that names the fault (or to pass).
#   cmake -DCHECK=<ModuleLadder.cmake> -DWORK=<scratch dir> -P LadderCheckCases.cmake
cmake_minimum_required(VERSION 3.25)

set(failures)

# ladder_case(NAME EXPECT GRAPH [PATH CONTENT]...): EXPECT is the text the check must print, or
# empty for a ladder that holds.
function(ladder_case name expect graph)
  string(MAKE_C_IDENTIFIER "${name}" dir)
  set(dir "${WORK}/${dir}")
  file(REMOVE_RECURSE "${dir}")
  file(WRITE "${dir}/graph.txt" "${graph}")
  set(files ${ARGN})
  while(files)
    list(POP_FRONT files path content)
    file(WRITE "${dir}/${path}" "${content}")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -DGRAPH=${dir}/graph.txt -DROOT=${dir} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect STREQUAL "")
    if(NOT rc EQUAL 0)
      list(APPEND failures "${name}: the check failed on a ladder that holds:\n${out}")
    endif()
  else()
    string(FIND "${out}" "${expect}" at)
    if(rc EQUAL 0 OR at EQUAL -1)
      list(APPEND failures "${name}: expected a failure saying\n  ${expect}\ngot (exit ${rc}):\n${out}")
    endif()
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# A tree that holds: core stands on base, the game on core, the game test without SDL.
set(holds [=[
module engine_base engine/base
module engine_core engine/core engine_base
module game game engine_core
nosdl test_game game engine_core glm::glm
sdl quagmora engine_core SDL2::SDL2
]=])
set(core_on_base engine/core/World.h [=[#include "engine/base/Result.h"
#include <vector>
]=])
set(game_on_core game/hole/Hole.cpp [=[#include "game/hole/Hole.h"
#include "engine/core/World.h"
]=])

ladder_case("a ladder that holds" "" "${holds}" ${core_on_base} ${game_on_core})

ladder_case("a cycle" "the links run in a cycle: engine_a -> engine_b -> engine_c -> engine_a" [=[
module engine_base engine/base
module engine_a engine/a engine_b
module engine_b engine/b engine_c
module engine_c engine/c engine_a engine_base
]=]
  engine/a/A.h [=[#include "engine/b/B.h"]=]
  engine/b/B.h [=[#include "engine/c/C.h"]=]
  engine/c/C.cpp [=[#include "engine/a/A.h"
#include "engine/base/Result.h"]=])

ladder_case("an include of a module it does not link"
  [=[engine/ui/Canvas.cpp: #include "engine/render/Camera.h": engine_ui does not link engine_render]=] [=[
module engine_render engine/render
module engine_ui engine/ui
]=]
  engine/ui/Canvas.cpp [=[  #  include "engine/render/Camera.h"]=])

ladder_case("a link it includes nothing of" "engine_core links engine_random but includes none of its headers" [=[
module engine_random engine/random
module engine_core engine/core engine_random
]=]
  engine/core/World.cpp [=[#include "engine/core/World.h"]=])

ladder_case("a link to no module" "engine_core links engine_gone, which is no module" [=[
module engine_core engine/core engine_gone
]=])

ladder_case("an include of no module"
  [=[engine/core/World.cpp: #include "engine/nowhere/Thing.h": no module has that folder]=] [=[
module engine_core engine/core
]=]
  engine/core/World.cpp [=[#include "engine/nowhere/Thing.h"]=])

ladder_case("a game test that links SDL"
  "test_game links SDL (SDL2::SDL2 through quagmora_runtime > engine_ui > engine_render)" [=[
module engine_core engine/core
nosdl test_game game quagmora_runtime engine_render SDL2::SDL2@quagmora_runtime>engine_ui>engine_render
]=])

ladder_case("a link walk that misses the program's SDL" "quagmora links no SDL as far as the link walk sees" [=[
module engine_core engine/core
sdl quagmora engine_core engine_render
]=])

if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "Every case came out as expected.")
