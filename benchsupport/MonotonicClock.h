// The clock that the start-up probes and the bench that runs them share, so
// that a time printed by one process can be compared in the other.
#pragma once

#include <ctime>

inline long long MonotonicNs() {
  constexpr long long kNanosecondsPerSecond = 1'000'000'000LL;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}
