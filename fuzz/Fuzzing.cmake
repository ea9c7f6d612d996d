# libFuzzer targets of the parsers. Every library of this build is instrumented
# for coverage and the sanitizers; only the fuzz targets link libFuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "QUELIN_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

set(QUELIN_FUZZ_RUNNER ${CMAKE_CURRENT_LIST_DIR}/run-fuzzer.sh)
set(QUELIN_FUZZ_RUNS ${CMAKE_BINARY_DIR}/fuzz-runs)

add_library(quelin_fuzz_support INTERFACE)
target_include_directories(quelin_fuzz_support INTERFACE ${CMAKE_CURRENT_LIST_DIR})

# `fuzzers` builds every target; `run-fuzzers` runs each in turn on its seeds.
add_custom_target(fuzzers)
add_custom_target(run-fuzzers)

# quelin_add_fuzzer(<name> SOURCES <files> LIBRARIES <targets>)
# The seeds are the folder's seeds/; an optional <name>.dict beside them gives
# libFuzzer the words of the format.
function(quelin_add_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 FUZZER "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${FUZZER_SOURCES})
  target_link_libraries(${name} PRIVATE ${FUZZER_LIBRARIES} quelin_fuzz_support)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${name})

  set(dictionary ${CMAKE_CURRENT_SOURCE_DIR}/${name}.dict)
  if(NOT EXISTS ${dictionary})
    set(dictionary "")
  endif()
  add_custom_target(run-${name}
    COMMAND ${QUELIN_FUZZ_RUNNER} $<TARGET_FILE:${name}> ${CMAKE_CURRENT_SOURCE_DIR}/seeds
            ${QUELIN_FUZZ_RUNS}/${name} ${dictionary}
    USES_TERMINAL
    VERBATIM)
  add_dependencies(run-${name} ${name})
  add_dependencies(run-fuzzers run-${name})
endfunction()
