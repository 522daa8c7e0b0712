# A fuzzing build (-DQUAGMORA_FUZZ=ON, clang only): everything is compiled with libFuzzer's
# coverage and the sanitizers, and fuzz/ builds libFuzzer targets instead of corpus replays.
option(QUAGMORA_FUZZ "Build the fuzz harnesses as libFuzzer targets (needs clang)" OFF)
if(QUAGMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUAGMORA_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++), not ${CMAKE_CXX_COMPILER_ID}")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
    add_compile_options(-include ${CMAKE_CURRENT_LIST_DIR}/SourceLocation.h)
  endif()
endif()
