// A year's eclipses and apsides, in-process and as whole quelin processes,
// side by side with the same work done by astronomy-engine in the same run;
// in-process, against the precise positions they are made of, in rounds of
// pairs (PairedRounds.h). Process figures are the child's CPU time (user and
// system), as getrusage reports it.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "Apsides.h"
#include "Eclipses.h"
#include "PairedRounds.h"
#include "PreciseEphemeris.h"
#include "PrecisePositionLoop.h"
#include "ProcessFigures.h"

namespace {

constexpr int kYear = 2024;
constexpr int kRepeats = 5;  // repetitions inside one astronomy-engine process

// node with the peers' folder, running the worker.
std::vector<std::string> AstronomyEngine(const char* what, int repeats) {
  return {"/usr/bin/env",        "NODE_PATH=" NPM_PEERS, "node", ASTRONOMY_ENGINE_WORKER, what,
          std::to_string(kYear), std::to_string(repeats)};
}

// Each iteration one astronomy-engine process that reports its work's time.
void MeasureWork(benchmark::State& state, const char* what) {
  bench::MeasureReportedWork(state, AstronomyEngine(what, kRepeats),
                             "astronomy-engine (node and the npm peers)");
}

ephemeris::precise::Instant StartOf(int year) {
  return ephemeris::precise::Instant::FromUniversal(
             ephemeris::precise::ComputeTrueJulianDay(year, 1, 1))
      .value();
}

// A search of the year's span, in turns with single precise positions.
template <typename Search>
void MeasureSearchOfAYear(benchmark::State& state, Search search) {
  const ephemeris::precise::Instant from = StartOf(kYear);
  const ephemeris::precise::Instant to = StartOf(kYear + 1);
  bench::MeasureInPairs(state, bench::kPrecisePositionFigure,
                        bench::CpuTimePerCall([&] { benchmark::DoNotOptimize(search(from, to)); }),
                        bench::CpuTimePerCall(bench::PrecisePositionLoop()));
}
void BM_EclipsesOfAYear(benchmark::State& state) {
  MeasureSearchOfAYear(state, [](const auto& from, const auto& to) {
    return ephemeris::precise::FindEclipses(from, to);
  });
}
void BM_ApsidesOfAYear(benchmark::State& state) {
  MeasureSearchOfAYear(state, [](const auto& from, const auto& to) {
    return ephemeris::precise::FindApsides(from, to);
  });
}
void BM_AstronomyEngineEclipsesOfAYear(benchmark::State& state) {
  MeasureWork(state, "eclipses");
}
void BM_AstronomyEngineApsidesOfAYear(benchmark::State& state) {
  MeasureWork(state, "apsides");
}
void BM_QuelinEclipsesProcess(benchmark::State& state) {
  bench::MeasureProcessCpu(state, {QUELIN_PROGRAM, "--eclipses", std::to_string(kYear)});
}
void BM_QuelinApsidesProcess(benchmark::State& state) {
  bench::MeasureProcessCpu(state, {QUELIN_PROGRAM, "--apsides", std::to_string(kYear)});
}
void BM_AstronomyEngineEclipsesProcess(benchmark::State& state) {
  bench::MeasureProcessCpu(state, AstronomyEngine("eclipses", 1));
}
void BM_AstronomyEngineApsidesProcess(benchmark::State& state) {
  bench::MeasureProcessCpu(state, AstronomyEngine("apsides", 1));
}

BENCHMARK(BM_EclipsesOfAYear)->Apply(bench::PairedRounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApsidesOfAYear)->Apply(bench::PairedRounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AstronomyEngineEclipsesOfAYear)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AstronomyEngineApsidesOfAYear)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuelinEclipsesProcess)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuelinApsidesProcess)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AstronomyEngineEclipsesProcess)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AstronomyEngineApsidesProcess)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
