// The phases of a year and the Moon over the horizon for a day and a month,
// in-process and as whole quelin processes, side by side with the same work
// done by PyEphem in the same run; a day's events against the precise
// positions they are made of, and each quelin process against a bare
// `quelin --version`, in rounds of pairs (PairedRounds.h). Process figures
// are the child's CPU time (user and system), as getrusage reports it.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "MoonEvents.h"
#include "PairedRounds.h"
#include "PreciseEphemeris.h"
#include "PrecisePositionLoop.h"
#include "ProcessFigures.h"

namespace {

using ephemeris::precise::ComputeTrueJulianDay;

constexpr const char* kPython = "/usr/bin/python3";
constexpr int kYear = 2024;
constexpr int kMonth = 3;
constexpr int kDay = 15;
const ephemeris::precise::GroundPlace kParis{48.85, 2.35};
constexpr int kPyEphemRepeats = 5;  // repetitions inside one PyEphem process

// One process to its end: its CPU time, or none when it failed.
std::optional<double> ProcessCpuSeconds(const std::vector<std::string>& arguments) {
  std::string why;
  return bench::ProcessCpuSeconds(arguments, why);
}

// Each iteration one PyEphem process that reports its work's own time.
void MeasurePyEphemWork(benchmark::State& state, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {kPython, PYEPHEM_WORKER});
  arguments.push_back(std::to_string(kPyEphemRepeats));
  bench::MeasureReportedWork(state, arguments, "PyEphem (python3-ephem)");
}

std::vector<std::string> Quelin(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), QUELIN_PROGRAM);
  return arguments;
}

const std::vector<std::string> kMonthPlace = {"48.85", "2.35", std::to_string(kYear),
                                              std::to_string(kMonth)};

ephemeris::precise::Instant StartOfDay(int year, int month, int day) {
  return ephemeris::precise::Instant::FromUniversal(ComputeTrueJulianDay(year, month, day)).value();
}

// By the thread's CPU time, as PyEphem's work measures itself.
void BM_MoonPhasesOfAYear(benchmark::State& state) {
  const ephemeris::precise::Instant from = StartOfDay(kYear, 1, 1);
  const ephemeris::precise::Instant to = StartOfDay(kYear + 1, 1, 1);
  bench::MeasureCpuTime(
      state, [&] { benchmark::DoNotOptimize(ephemeris::precise::FindMoonPhases(from, to)); });
}
// A search on a path fitted to a few positions, not a scan of the day's
// minutes: counted in precise positions.
void BM_MoonOverHorizonOfADay(benchmark::State& state) {
  const ephemeris::precise::Instant from = StartOfDay(kYear, kMonth, kDay);
  const ephemeris::precise::Instant to = from.PlusDays(1);
  const auto day = [&] {
    benchmark::DoNotOptimize(ephemeris::precise::FindMoonOverHorizon(kParis, from, to));
  };
  bench::MeasureInPairs(state, bench::kPrecisePositionFigure, bench::CpuTimePerCall(day),
                        bench::CpuTimePerCall(bench::PrecisePositionLoop()));
}
void BM_PyEphemPhasesOfAYear(benchmark::State& state) {
  MeasurePyEphemWork(state, {"phases", std::to_string(kYear)});
}
void BM_PyEphemRiseSetOfADay(benchmark::State& state) {
  MeasurePyEphemWork(state, {"day", "48.85", "2.35", std::to_string(kYear), std::to_string(kMonth),
                             std::to_string(kDay)});
}
// The bare start of the program (loading it and its libraries), the floor
// under every process figure, and their yardstick.
const std::vector<std::string> kQuelinStart = Quelin({"--version"});
void BM_QuelinStartProcess(benchmark::State& state) {
  bench::MeasureProcessCpu(state, kQuelinStart);
}
// A quelin process in turns with the bare start.
void MeasureQuelinProcess(benchmark::State& state, const std::vector<std::string>& arguments) {
  bench::MeasureInPairs(
      state, "BM_QuelinStartProcess", [&] { return ProcessCpuSeconds(Quelin(arguments)); },
      [] { return ProcessCpuSeconds(kQuelinStart); });
}
void BM_QuelinPhasesProcess(benchmark::State& state) {
  MeasureQuelinProcess(state, {"--phases", std::to_string(kYear)});
}
void BM_QuelinRiseSetMonthProcess(benchmark::State& state) {
  std::vector<std::string> arguments{"--month", "--rise-set"};
  arguments.insert(arguments.end(), kMonthPlace.begin(), kMonthPlace.end());
  MeasureQuelinProcess(state, arguments);
}
void BM_PyEphemPhasesProcess(benchmark::State& state) {
  bench::MeasureProcessCpu(state, {kPython, PYEPHEM_WORKER, "phases", std::to_string(kYear), "1"});
}
void BM_PyEphemRiseSetMonthProcess(benchmark::State& state) {
  std::vector<std::string> arguments{kPython, PYEPHEM_WORKER, "month"};
  arguments.insert(arguments.end(), kMonthPlace.begin(), kMonthPlace.end());
  bench::MeasureProcessCpu(state, arguments);
}

BENCHMARK(BM_MoonPhasesOfAYear)->Apply(bench::PairedRounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoonOverHorizonOfADay)->Apply(bench::PairedRounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PyEphemPhasesOfAYear)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PyEphemRiseSetOfADay)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuelinStartProcess)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuelinPhasesProcess)->Apply(bench::PairedRounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuelinRiseSetMonthProcess)->Apply(bench::PairedRounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PyEphemPhasesProcess)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PyEphemRiseSetMonthProcess)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
