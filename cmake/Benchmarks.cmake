# The benchmarks: each runs through scripts/run-benchmark.sh in a clean
# environment and leaves its figures in ${QUELIN_BENCH_RESULTS}/NAME.json;
# `run-benchmarks` runs them one after the other and ends with one table of
# the goals declared with quelin_benchmark_goal.
set(QUELIN_BENCH_RESULTS ${CMAKE_BINARY_DIR}/bench-results)
set(QUELIN_BENCH_GOALS ${CMAKE_BINARY_DIR}/bench-goals.tsv)
file(WRITE ${QUELIN_BENCH_GOALS} "# figure\tyardstick\tgoal ratio\n")

add_custom_target(benchmarks)
add_custom_target(run-benchmarks
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/bench-summary.py
          --goals ${QUELIN_BENCH_GOALS} --results ${QUELIN_BENCH_RESULTS}
  VERBATIM USES_TERMINAL)

# quelin_add_benchmark(NAME TARGET [ARGS args...] [DEPENDS targets...]):
# runs the program of TARGET with ARGS; DEPENDS are further programs it starts.
function(quelin_add_benchmark name target)
  cmake_parse_arguments(PARSE_ARGV 2 bench "" "" "ARGS;DEPENDS")
  add_custom_target(run-${name}-bench
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/run-benchmark.sh ${name} ${QUELIN_BENCH_RESULTS}
            $<TARGET_FILE:${target}> ${bench_ARGS}
    VERBATIM USES_TERMINAL)
  add_dependencies(run-${name}-bench ${target} ${bench_DEPENDS})
  add_dependencies(benchmarks ${target} ${bench_DEPENDS})
  add_dependencies(run-benchmarks run-${name}-bench)
endfunction()

# quelin_benchmark_goal(FIGURE YARDSTICK RATIO): FIGURE, as a benchmark
# writes it, may take at most RATIO times YARDSTICK.
function(quelin_benchmark_goal figure yardstick ratio)
  file(APPEND ${QUELIN_BENCH_GOALS} "${figure}\t${yardstick}\t${ratio}\n")
endfunction()
