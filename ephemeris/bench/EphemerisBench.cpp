// Cost of one lunar position across the admitted years, against the bare
// cost of the trigonometric calls one position makes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "Ephemeris.h"
#include "MethodConstants.h"

namespace {

// One position calls sin 8 times, cos 4 times, atan and asin twice each.
constexpr int kSinCalls = 8;
constexpr int kCosCalls = 4;
constexpr int kAtanCalls = 2;
constexpr int kAsinCalls = 2;
using ephemeris::constants::kHoursPerDay;

void BM_LunarPosition(benchmark::State& state) {
  ephemeris::TCalendarInput input{static_cast<double>(state.range(0)), 6, 15, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(ephemeris::ComputeLunarPosition(input));
    input.Time = input.Time + 1 < kHoursPerDay ? input.Time + 1 : 0;  // a new moment each time
  }
}
BENCHMARK(BM_LunarPosition)->Arg(1600)->Arg(2000)->Arg(2050);

// The calls alone, independent of each other, so the processor overlaps them.
void BM_TrigCallsOfOnePosition(benchmark::State& state) {
  double angle = 0.3;
  for (auto _ : state) {
    for (int i = 0; i < kSinCalls; ++i) benchmark::DoNotOptimize(std::sin(angle + i));
    for (int i = 0; i < kCosCalls; ++i) benchmark::DoNotOptimize(std::cos(angle + i));
    for (int i = 0; i < kAtanCalls; ++i) benchmark::DoNotOptimize(std::atan(angle * (i + 1)));
    for (int i = 0; i < kAsinCalls; ++i) benchmark::DoNotOptimize(std::asin(angle / (i + 2)));
    angle = angle < 0.9 ? angle + 1e-3 : 0.3;
  }
}
BENCHMARK(BM_TrigCallsOfOnePosition);

// The same calls, each waiting for the one before as in the method, where
// almost every angle depends on the previous correction.
void BM_ChainedTrigCallsOfOnePosition(benchmark::State& state) {
  double value = 0.3;
  for (auto _ : state) {
    for (int i = 0; i < kSinCalls; ++i) value = std::sin(value + i);
    for (int i = 0; i < kCosCalls; ++i) value = std::cos(value + i);
    for (int i = 0; i < kAtanCalls; ++i) value = std::atan(value * (i + 2));
    for (int i = 0; i < kAsinCalls; ++i) value = std::asin(value / (i + 2));
    benchmark::DoNotOptimize(value);
    value = value + 0.3;
  }
}
BENCHMARK(BM_ChainedTrigCallsOfOnePosition);

}  // namespace

BENCHMARK_MAIN();
