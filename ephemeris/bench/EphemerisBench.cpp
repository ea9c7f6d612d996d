// Cost of one lunar position across the admitted years, against the bare
// cost of the trigonometric calls one position makes; the precise position
// against the ERFA calls it is made of, and where the Moon stands for a
// place against the precise position, each judged by rounds of pairs
// (PairedRounds.h); the ERFA functions they were chosen from beside them.
#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cmath>

#include "CalendarInput.h"
#include "LunarPosition.h"
#include "MethodConstants.h"
#include "MoonSight.h"
#include "PairedRounds.h"
#include "PreciseEphemeris.h"
#include "PrecisePositionLoop.h"

namespace {

// One position calls sin 8 times, cos 4 times, atan and asin twice each.
constexpr int kSinCalls = 8;
constexpr int kCosCalls = 4;
constexpr int kAtanCalls = 2;
constexpr int kAsinCalls = 2;
// Every year is judged against this one, and this one against the calls.
constexpr int kYardstickYear = 2000;
using ephemeris::constants::kHoursPerDay;

// The classic position at a new moment each call.
class ClassicPositionLoop {
 public:
  explicit ClassicPositionLoop(int year) : input_{static_cast<double>(year), 6, 15, 0} {}
  void operator()() {
    benchmark::DoNotOptimize(ephemeris::ComputeLunarPosition(input_));
    input_.Time = input_.Time + 1 < kHoursPerDay ? input_.Time + 1 : 0;
  }

 private:
  ephemeris::TCalendarInput input_;
};

// The calls of one position, each waiting for the one before as in the
// method, where almost every angle depends on the previous correction.
class ChainedTrigCalls {
 public:
  void operator()() {
    for (int i = 0; i < kSinCalls; ++i) value_ = std::sin(value_ + i);
    for (int i = 0; i < kCosCalls; ++i) value_ = std::cos(value_ + i);
    for (int i = 0; i < kAtanCalls; ++i) value_ = std::atan(value_ * (i + 2));
    for (int i = 0; i < kAsinCalls; ++i) value_ = std::asin(value_ / (i + 2));
    benchmark::DoNotOptimize(value_);
    value_ = value_ + 0.3;
  }

 private:
  double value_ = 0.3;
};

// The ERFA calls one precise position is made of (GeocentricPlaces.cpp,
// PreciseLunarPosition.cpp), at a new instant each call: the Moon, the
// Earth-Moon barycentre and the precession-nutation matrix.
constexpr double kJulianDay2000 = 2451545.0;  // days
constexpr double kStepDays = 0.0417;          // about an hour
constexpr int kEarthMoonBarycentre = 3;       // eraPlan94's body number

class ErfaCallsOfOnePrecisePosition {
 public:
  void operator()() {
    double moon[2][3], barycentre[2][3];
    eraMoon98(kJulianDay2000, dayOffset_, moon);
    benchmark::DoNotOptimize(
        eraPlan94(kJulianDay2000, dayOffset_, kEarthMoonBarycentre, barycentre));
    double dpsi, deps, epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3], rbpn[3][3];
    eraPn00b(kJulianDay2000, dayOffset_, &dpsi, &deps, &epsa, rb, rp, rbp, rn, rbpn);
    benchmark::DoNotOptimize(moon);
    benchmark::DoNotOptimize(barycentre);
    benchmark::DoNotOptimize(rbpn);
    dayOffset_ = dayOffset_ < 1 ? dayOffset_ + kStepDays : 0;
  }

 private:
  double dayOffset_ = 0;
};

// The admitted years' ends and the yardstick's year, each in rounds of pairs.
void AcrossTheYears(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1600)->Arg(kYardstickYear)->Arg(2050)->Apply(bench::PairedRounds);
}

void BM_LunarPosition(benchmark::State& state) {
  const int year = static_cast<int>(state.range(0));
  if (year == kYardstickYear) {
    bench::MeasureInPairs(state, "BM_ChainedTrigCallsOfOnePosition",
                          bench::CpuTimePerCall(ClassicPositionLoop(year)),
                          bench::CpuTimePerCall(ChainedTrigCalls{}));
  } else {
    bench::MeasureInPairs(state, "BM_LunarPosition/" + std::to_string(kYardstickYear),
                          bench::CpuTimePerCall(ClassicPositionLoop(year)),
                          bench::CpuTimePerCall(ClassicPositionLoop(kYardstickYear)));
  }
}
BENCHMARK(BM_LunarPosition)->Apply(AcrossTheYears)->Unit(benchmark::kNanosecond);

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

// A yardstick's loop on its own, for its figure in the table.
template <typename Loop>
void RunLoop(benchmark::State& state) {
  Loop calls;
  for (auto _ : state) calls();
}
void BM_ChainedTrigCallsOfOnePosition(benchmark::State& state) {
  RunLoop<ChainedTrigCalls>(state);
}
BENCHMARK(BM_ChainedTrigCallsOfOnePosition);
void BM_ErfaCallsOfOnePrecisePosition(benchmark::State& state) {
  RunLoop<ErfaCallsOfOnePrecisePosition>(state);
}
BENCHMARK(BM_ErfaCallsOfOnePrecisePosition)->Unit(benchmark::kMicrosecond);

void BM_PreciseLunarPosition(benchmark::State& state) {
  bench::MeasureInPairs(
      state, "BM_ErfaCallsOfOnePrecisePosition",
      bench::CpuTimePerCall(bench::PrecisePositionLoop(static_cast<int>(state.range(0)))),
      bench::CpuTimePerCall(ErfaCallsOfOnePrecisePosition{}));
}
BENCHMARK(BM_PreciseLunarPosition)->Apply(AcrossTheYears)->Unit(benchmark::kMicrosecond);

// Where the Moon stands for a place: the precise places, the Earth's
// rotation and the libration, an hour apart each time.
class MoonSightLoop {
 public:
  void operator()() {
    benchmark::DoNotOptimize(ephemeris::precise::ComputeMoonSight(kParis, instant_));
    instant_ = instant_.PlusDays(1.0 / kHoursPerDay);
  }

 private:
  static constexpr ephemeris::precise::GroundPlace kParis{48.85, 2.35};
  ephemeris::precise::Instant instant_ = ephemeris::precise::Instant::FromUniversal(
                                             ephemeris::precise::ComputeTrueJulianDay(2024, 6, 15))
                                             .value();
};

void BM_MoonSight(benchmark::State& state) {
  bench::MeasureInPairs(state, bench::kPrecisePositionFigure,
                        bench::CpuTimePerCall(MoonSightLoop{}),
                        bench::CpuTimePerCall(bench::PrecisePositionLoop()));
}
BENCHMARK(BM_MoonSight)->Apply(bench::PairedRounds)->Unit(benchmark::kMicrosecond);

// The candidates, one call each at a new instant (TT, two-part Julian date).
template <typename Call>
void RunErfaCall(benchmark::State& state, Call call) {
  double dayOffset = 0;
  for (auto _ : state) {
    call(kJulianDay2000, dayOffset);
    dayOffset = dayOffset < 1 ? dayOffset + kStepDays : 0;
  }
}

void BM_ErfaMoon98(benchmark::State& state) {
  RunErfaCall(state, [](double d1, double d2) {
    double pv[2][3];
    eraMoon98(d1, d2, pv);
    benchmark::DoNotOptimize(pv);
  });
}
void BM_ErfaPlan94EarthMoonBarycentre(benchmark::State& state) {
  RunErfaCall(state, [](double d1, double d2) {
    double pv[2][3];
    benchmark::DoNotOptimize(eraPlan94(d1, d2, kEarthMoonBarycentre, pv));
    benchmark::DoNotOptimize(pv);
  });
}
void BM_ErfaEpv00Earth(benchmark::State& state) {
  RunErfaCall(state, [](double d1, double d2) {
    double heliocentric[2][3], barycentric[2][3];
    benchmark::DoNotOptimize(eraEpv00(d1, d2, heliocentric, barycentric));
    benchmark::DoNotOptimize(heliocentric);
  });
}
void BM_ErfaPn00bNutation2000B(benchmark::State& state) {
  RunErfaCall(state, [](double d1, double d2) {
    double dpsi, deps, epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3], rbpn[3][3];
    eraPn00b(d1, d2, &dpsi, &deps, &epsa, rb, rp, rbp, rn, rbpn);
    benchmark::DoNotOptimize(rbpn);
  });
}
// A precession-nutation matrix model, called at a new instant each time.
void RunMatrixModel(benchmark::State& state, void (*model)(double, double, double[3][3])) {
  RunErfaCall(state, [model](double d1, double d2) {
    double rbpn[3][3];
    model(d1, d2, rbpn);
    benchmark::DoNotOptimize(rbpn);
  });
}
void BM_ErfaPnm80Nutation1980(benchmark::State& state) {
  RunMatrixModel(state, eraPnm80);
}
void BM_ErfaPnm06aNutation2000A(benchmark::State& state) {
  RunMatrixModel(state, eraPnm06a);
}
BENCHMARK(BM_ErfaMoon98);
BENCHMARK(BM_ErfaPlan94EarthMoonBarycentre);
BENCHMARK(BM_ErfaEpv00Earth);
BENCHMARK(BM_ErfaPn00bNutation2000B);
BENCHMARK(BM_ErfaPnm80Nutation1980);
BENCHMARK(BM_ErfaPnm06aNutation2000A);

}  // namespace

BENCHMARK_MAIN();
