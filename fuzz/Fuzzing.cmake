# The parsers' fuzz targets, in every build. Each is a test that runs it over
# its seeds: with QUELIN_FUZZ (clang) a libFuzzer program, which `make fuzz`
# runs for long; otherwise a replay program of the default compiler
# (ReplayMain.cpp), so that a change that breaks a target, or a property a
# seed no longer keeps, fails `make test`.
set(QUELIN_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(quelin_fuzz_support INTERFACE)
target_include_directories(quelin_fuzz_support INTERFACE ${QUELIN_FUZZ_DIR})

if(QUELIN_FUZZ)
  # Every library of this build is instrumented for coverage and the
  # sanitizers; only the fuzz targets link libFuzzer's main.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUELIN_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)

  set(QUELIN_FUZZ_RUNNER ${QUELIN_FUZZ_DIR}/run-fuzzer.sh)
  set(QUELIN_FUZZ_RUNS ${CMAKE_BINARY_DIR}/fuzz-runs)
  # `fuzzers` builds every target; `run-fuzzers` runs each in turn on its seeds.
  add_custom_target(fuzzers)
  add_custom_target(run-fuzzers)
endif()

# quelin_add_fuzzer(<name> SOURCES <files> LIBRARIES <targets>)
# The seeds are the folder's seeds/; an optional <name>.dict beside them gives
# libFuzzer the words of the format. The test <name>_seeds runs the target
# once over each seed (labelled `fuzz`).
function(quelin_add_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 FUZZER "" "" "SOURCES;LIBRARIES")
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds)
  if(NOT QUELIN_FUZZ)
    add_executable(${name}_replay ${FUZZER_SOURCES} ${QUELIN_FUZZ_DIR}/ReplayMain.cpp)
    target_link_libraries(${name}_replay PRIVATE ${FUZZER_LIBRARIES} quelin_fuzz_support)
    quelin_add_test(NAME ${name}_seeds COMMAND $<TARGET_FILE:${name}_replay> ${seeds})
    set_tests_properties(${name}_seeds PROPERTIES LABELS fuzz)
    return()
  endif()

  add_executable(${name} ${FUZZER_SOURCES})
  target_link_libraries(${name} PRIVATE ${FUZZER_LIBRARIES} quelin_fuzz_support)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${name})
  # No fuzzing: -runs=0 executes the seeds and stops, writing nothing beside them.
  quelin_add_test(NAME ${name}_seeds COMMAND $<TARGET_FILE:${name}> -runs=0 ${seeds})
  set_tests_properties(${name}_seeds PROPERTIES LABELS fuzz)

  set(dictionary ${CMAKE_CURRENT_SOURCE_DIR}/${name}.dict)
  if(NOT EXISTS ${dictionary})
    set(dictionary "")
  endif()
  add_custom_target(run-${name}
    COMMAND ${QUELIN_FUZZ_RUNNER} $<TARGET_FILE:${name}> ${seeds}
            ${QUELIN_FUZZ_RUNS}/${name} ${dictionary}
    USES_TERMINAL
    VERBATIM)
  add_dependencies(run-${name} ${name})
  add_dependencies(run-fuzzers run-${name})
endfunction()
