// A program run to its end for a benchmark, with what the benchmarks measure
// of it: its standard output, its CPU time and its peak memory, and the
// monotonic time just before it was started (a probe may print its own).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
  long long spawnedNs = 0;  // MonotonicNs() just before the spawn
  double cpuSeconds = 0;    // user and system
  long peakKiB = 0;
  std::string output;  // at most the first `mostOutput` bytes of its standard output
};

// Nullopt, with `why` set, when it cannot start or does not end with code 0.
std::optional<ChildRun> RunToEnd(std::vector<std::string> arguments, std::size_t mostOutput,
                                 std::string& why);

}  // namespace bench
