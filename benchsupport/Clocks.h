// The clocks of the benchmarks: the monotonic clock, which a benchmark and
// the programs it starts share, and the CPU time of the calling thread.
#pragma once

#include <ctime>

namespace bench {

constexpr long long kNanosecondsPerSecond = 1'000'000'000LL;

inline long long ReadClockNs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long long>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

}  // namespace bench

inline long long MonotonicNs() {
  return bench::ReadClockNs(CLOCK_MONOTONIC);
}

// What the thread has run, not counting the time it waited for a core.
inline long long ThreadCpuNs() {
  return bench::ReadClockNs(CLOCK_THREAD_CPUTIME_ID);
}
