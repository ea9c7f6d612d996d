// quelin --table: a century of hourly precise rows (876,600) made on every
// core, against the same instants' precise positions made on the same cores
// with nothing shared (what the cores give, whatever other work leaves them),
// in rounds of pairs; the whole process writing to /dev/null against the
// computation alone, also in pairs; the rows on one core against PyEphem's
// loop over the same instants; and the peak memory of a short and a long
// table. Times are wall-clock, as the point of the table is to be done
// sooner, but for the one core, which is set beside PyEphem's CPU time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "Clocks.h"
#include "PairedRounds.h"
#include "PreciseEphemeris.h"
#include "TableRows.h"
#include "TableWriter.h"

namespace {

constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kShell = "/bin/sh";
constexpr const char* kFrom = "1950-01-01";
constexpr const char* kTo = "2049-12-31T23:00";
constexpr std::int64_t kFromSecond = -631152000;  // 1950-01-01T00:00Z
constexpr std::int64_t kHour = 3600;              // seconds
constexpr std::uint64_t kCenturyHours = 876600;
constexpr quelin::TableSpan kCentury{kFromSecond, kHour, kCenturyHours};
constexpr int kPyEphemStride = 20;  // PyEphem takes every 20th instant, its time scaled up
// Rounds of the pairs of whole centuries: each takes a good part of a second,
// and on a busy machine the wall time of one round may be a tenth off.
constexpr int kCenturyRounds = 11;
constexpr std::size_t kMostOutput = 4096;

double Seconds(long long nanoseconds) {
  return static_cast<double>(nanoseconds) / static_cast<double>(bench::kNanosecondsPerSecond);
}

// CPU time of the whole process, all its threads, in seconds.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The wall time of some work, and the CPU time all the process's threads took.
struct Costs {
  double wallSeconds = 0;
  double cpuSeconds = 0;
};

template <typename Work>
std::optional<Costs> Measure(Work work) {
  const long long started = MonotonicNs();
  const double cpuStarted = ProcessCpuSeconds();
  if (!work()) return std::nullopt;
  return Costs{Seconds(MonotonicNs() - started), ProcessCpuSeconds() - cpuStarted};
}

// Throws the rows away: what is left is making them.
class NullSink final : public quelin::TableSink {
 public:
  quelin::Status<> Write(std::string_view bytes) override {
    benchmark::DoNotOptimize(bytes.data());
    return quelin::Done{};
  }
};

std::optional<Costs> MakeCentury(const quelin::TableRows& rows, unsigned threads) {
  NullSink sink;
  return Measure([&] { return bool(quelin::WriteTable(kCentury, rows, sink, {threads})); });
}

// The yardstick of the rows on every core: the century's precise positions
// on as many threads, each taking the next block of instants as it is done,
// nothing written and nothing in order.
std::optional<Costs> PositionsOfTheCentury(unsigned threads) {
  static const std::uint64_t kBlock = quelin::TableWork{}.rowsPerChunk;
  return Measure([threads] {
    std::atomic<std::uint64_t> next{0};
    const auto work = [&next] {
      for (std::uint64_t first; (first = next.fetch_add(kBlock)) < kCenturyHours;) {
        for (std::uint64_t row = first; row < std::min(first + kBlock, kCenturyHours); ++row) {
          const auto moment =
              quelin::MomentAt(kFromSecond + static_cast<std::int64_t>(row) * kHour);
          benchmark::DoNotOptimize(
              ephemeris::precise::ComputePreciseLunarPosition(moment.universal));
        }
      }
    };
    {
      std::vector<std::jthread> workers;
      for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
    }  // joined
    return true;
  });
}

void ReportCosts(benchmark::State& state, const std::vector<double>& cpu, unsigned threads) {
  state.counters["threads"] = threads;
  state.counters["cpu_seconds"] = bench::Median(cpu);
}

// Each iteration one century, its wall time (or its CPU time) the iteration's.
enum class Timed { ByWall, ByCpu };
template <typename Century>
void MeasureCenturies(benchmark::State& state, unsigned threads, Timed timed, Century century) {
  std::vector<double> cpu;
  for (auto _ : state) {
    const std::optional<Costs> costs = century();
    if (!costs) {
      state.SkipWithError("a row failed");
      return;
    }
    state.SetIterationTime(timed == Timed::ByWall ? costs->wallSeconds : costs->cpuSeconds);
    cpu.push_back(costs->cpuSeconds);
  }
  ReportCosts(state, cpu, threads);
}

constexpr const char* kPositionsFigure = "BM_CenturyOfPositionsAllCores";

// The rows on every core in turns with the positions on as many: the ratios
// of their wall and their CPU times, each the median of the rounds.
void BM_TableCenturyAllCores(benchmark::State& state) {
  const std::unique_ptr<quelin::TableRows> rows = quelin::MakeFigureRows(true);
  const unsigned threads = quelin::UsableCores();
  std::vector<double> cpu, wallRatios, cpuRatios;
  bool tableFirst = true;
  for (auto _ : state) {
    std::optional<Costs> table, positions;
    if (tableFirst) {
      table = MakeCentury(*rows, threads);
      positions = PositionsOfTheCentury(threads);
    } else {
      positions = PositionsOfTheCentury(threads);
      table = MakeCentury(*rows, threads);
    }
    tableFirst = !tableFirst;
    if (!table || !positions) {
      state.SkipWithError("a row failed");
      return;
    }
    state.SetIterationTime(table->wallSeconds);
    cpu.push_back(table->cpuSeconds);
    wallRatios.push_back(table->wallSeconds / positions->wallSeconds);
    cpuRatios.push_back(table->cpuSeconds / positions->cpuSeconds);
  }
  ReportCosts(state, cpu, threads);
  state.counters[bench::PairedCounter(kPositionsFigure)] = bench::Median(wallRatios);
  state.counters[bench::PairedCounter(std::string(kPositionsFigure) + "@cpu_seconds")] =
      bench::Median(cpuRatios);
}
void BM_CenturyOfPositionsAllCores(benchmark::State& state) {
  const unsigned threads = quelin::UsableCores();
  MeasureCenturies(state, threads, Timed::ByWall,
                   [threads] { return PositionsOfTheCentury(threads); });
}
void BM_TableCenturyOneCore(benchmark::State& state) {
  const std::unique_ptr<quelin::TableRows> rows = quelin::MakeFigureRows(true);
  MeasureCenturies(state, 1, Timed::ByCpu, [&] { return MakeCentury(*rows, 1); });
}

std::string TableToDevNull(const std::string& from, const std::string& to, const char* step) {
  return std::string("exec ") + QUELIN_PROGRAM + " --precise --table " + from + " " + to + " " +
         step + " > /dev/null";
}

// One run of a program to its end, or none.
std::optional<bench::ChildRun> Run(std::vector<std::string> arguments) {
  std::string why;
  return bench::RunToEnd(std::move(arguments), kMostOutput, why);
}

// The whole process to /dev/null in turns with the same rows made in-process.
void BM_TableCenturyProcessToDevNull(benchmark::State& state) {
  const std::unique_ptr<quelin::TableRows> rows = quelin::MakeFigureRows(true);
  const auto process = [] {
    std::optional<Costs> costs = Measure([] {
      return bool(Run({kShell, "-c", TableToDevNull(kFrom, kTo, "1h")}));
    });
    return costs ? std::optional<double>(costs->wallSeconds) : std::nullopt;
  };
  const auto inProcess = [&] {
    std::optional<Costs> costs = MakeCentury(*rows, quelin::UsableCores());
    return costs ? std::optional<double>(costs->wallSeconds) : std::nullopt;
  };
  bench::MeasureInPairs(state, "BM_TableCenturyAllCores", process, inProcess);
}

void BM_PyEphemCenturyLoop(benchmark::State& state) {
  for (auto _ : state) {
    const std::optional<bench::ChildRun> run =
        Run({kPython, PYEPHEM_TABLE, "1950", "2049", std::to_string(kPyEphemStride)});
    if (!run || run->output.empty()) {
      state.SkipWithError("cannot run PyEphem (python3-ephem)");
      return;
    }
    state.SetIterationTime(std::stod(run->output));
  }
}

// Peak memory of a year and of forty years of hourly rows, and their ratio.
void BM_TableMemory(benchmark::State& state) {
  long year = 0;
  long forty = 0;
  for (auto _ : state) {
    const std::optional<bench::ChildRun> short_ =
        Run({kShell, "-c", TableToDevNull("2000-01-01", "2000-12-31T23:00", "1h")});
    const std::optional<bench::ChildRun> long_ =
        Run({kShell, "-c", TableToDevNull("1980-01-01", "2019-12-31T23:00", "1h")});
    if (!short_ || !long_) {
      state.SkipWithError("cannot run quelin --table");
      return;
    }
    year = short_->peakKiB;
    forty = long_->peakKiB;
  }
  state.counters["peak_kib_1_year"] = year;
  state.counters["peak_kib_40_years"] = forty;
  state.counters["forty_over_one"] = year ? static_cast<double>(forty) / year : 0;
}

BENCHMARK(BM_TableCenturyAllCores)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kCenturyRounds);
BENCHMARK(BM_CenturyOfPositionsAllCores)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_TableCenturyOneCore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableCenturyProcessToDevNull)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kCenturyRounds);
BENCHMARK(BM_PyEphemCenturyLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableMemory)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
