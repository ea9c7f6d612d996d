// Benchmarks of whole processes, an iteration a run: its CPU time (user and
// system, as getrusage reports it), or the time of the work that the
// process itself measures and prints, for a peer whose start-up is not the
// figure.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace bench {

inline constexpr std::size_t kMostProcessOutput = 1 << 16;

// One run to its end: its CPU time, or none (with the reason in `why`) when
// it cannot start or fails.
inline std::optional<double> ProcessCpuSeconds(const std::vector<std::string>& arguments,
                                               std::string& why) {
  const std::optional<ChildRun> run = RunToEnd(arguments, kMostProcessOutput, why);
  return run ? std::optional<double>(run->cpuSeconds) : std::nullopt;
}

inline void MeasureProcessCpu(benchmark::State& state, const std::vector<std::string>& arguments) {
  for (auto _ : state) {
    std::string why;
    const std::optional<double> seconds = ProcessCpuSeconds(arguments, why);
    if (!seconds) {
      state.SkipWithError(("cannot run " + arguments.front() + ": " + why).c_str());
      return;
    }
    state.SetIterationTime(*seconds);
  }
}

// The process prints the seconds its work took; `what` names it when it cannot run.
inline void MeasureReportedWork(benchmark::State& state, const std::vector<std::string>& arguments,
                                const char* what) {
  for (auto _ : state) {
    std::string why;
    const std::optional<ChildRun> run = RunToEnd(arguments, kMostProcessOutput, why);
    if (!run || run->output.empty()) {
      state.SkipWithError((std::string("cannot run ") + what + ": " + why).c_str());
      return;
    }
    state.SetIterationTime(std::stod(run->output));
  }
}

}  // namespace bench
