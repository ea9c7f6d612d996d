// A month of nights (quelin --dark), in-process and as a whole quelin
// process, side by side with the same searches done by PyEphem and by
// astronomy-engine in the same run: for each night the Sun's transits, its
// crossings of the horizon and the three twilights' depths, the Moon's
// rises and sets and its lit part at the lower transit. The month's work is
// the thread's CPU time, process figures the child's (user and system), as
// getrusage reports it: the peers' work is their own CPU time too.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CivilNights.h"
#include "PairedRounds.h"
#include "ProcessFigures.h"

namespace {

constexpr int kYear = 2024;
constexpr int kMonth = 3;
constexpr int kDays = 31;
constexpr const char* kLatitude = "48.85";
constexpr const char* kLongitude = "2.35";
const ephemeris::precise::GroundPlace kParis{48.85, 2.35};
constexpr int kRepeats = 3;  // repetitions inside one peer's process
constexpr const char* kPython = "/usr/bin/python3";

// A peer's worker over the month, repeated so many times in one process.
std::vector<std::string> PyEphem(int repeats) {
  return {kPython,
          PYEPHEM_WORKER,
          kLatitude,
          kLongitude,
          std::to_string(kYear),
          std::to_string(kMonth),
          std::to_string(repeats)};
}
std::vector<std::string> AstronomyEngine(int repeats) {
  return {"/usr/bin/env",
          "NODE_PATH=" NPM_PEERS,
          "node",
          ASTRONOMY_ENGINE_WORKER,
          kLatitude,
          kLongitude,
          std::to_string(kYear),
          std::to_string(kMonth),
          std::to_string(repeats)};
}

// By the thread's CPU time, as each peer's work measures itself.
void BM_NightsOfAMonth(benchmark::State& state) {
  const quelin::NightSetting setting{kParis};
  const quelin::CivilClock clock = quelin::CivilClock::Universal();
  bench::MeasureCpuTime(state, [&] {
    benchmark::DoNotOptimize(quelin::ComputeNights(setting, {kYear, kMonth, 1}, kDays, clock,
                                                   quelin::Rounding::ToSecond));
  });
}
void BM_PyEphemNightsOfAMonth(benchmark::State& state) {
  bench::MeasureReportedWork(state, PyEphem(kRepeats), "PyEphem (python3-ephem)");
}
void BM_AstronomyEngineNightsOfAMonth(benchmark::State& state) {
  bench::MeasureReportedWork(state, AstronomyEngine(kRepeats),
                             "astronomy-engine (node and the npm peers)");
}
void BM_QuelinDarkMonthProcess(benchmark::State& state) {
  bench::MeasureProcessCpu(state, {QUELIN_PROGRAM, "--csv", "--dark", kLatitude, kLongitude,
                                   std::to_string(kYear), std::to_string(kMonth)});
}
void BM_PyEphemNightsProcess(benchmark::State& state) {
  bench::MeasureProcessCpu(state, PyEphem(1));
}
void BM_AstronomyEngineNightsProcess(benchmark::State& state) {
  bench::MeasureProcessCpu(state, AstronomyEngine(1));
}

BENCHMARK(BM_NightsOfAMonth)->Apply(bench::PairedRounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PyEphemNightsOfAMonth)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AstronomyEngineNightsOfAMonth)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuelinDarkMonthProcess)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PyEphemNightsProcess)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AstronomyEngineNightsProcess)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
