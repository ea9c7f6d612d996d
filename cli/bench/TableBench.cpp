// quelin --table: a century of hourly precise rows (876,600) made on every
// core against one core, the whole process writing to /dev/null against the
// computation alone, PyEphem's loop over the same instants, and the peak
// memory of a short and a long table. Times are wall-clock: the point of the
// table is to be done sooner.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Clocks.h"
#include "TableRows.h"
#include "TableWriter.h"

namespace {

constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kShell = "/bin/sh";
constexpr const char* kFrom = "1950-01-01";
constexpr const char* kTo = "2049-12-31T23:00";
constexpr std::int64_t kFromSecond = -631152000;  // 1950-01-01T00:00Z
constexpr std::int64_t kHour = 3600;
constexpr std::uint64_t kCenturyHours = 876600;
constexpr int kPyEphemStride = 20;  // PyEphem takes every 20th instant, its time scaled up
constexpr double kNanosecondsPerSecond = 1e9;

// Throws the rows away: what is left is making them.
class NullSink final : public quelin::TableSink {
 public:
  quelin::Status<> Write(std::string_view bytes) override {
    benchmark::DoNotOptimize(bytes.data());
    return quelin::Done{};
  }
};

// CPU time of the whole process, all its threads, in seconds.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The wall time of each iteration; beside it the CPU time all threads took,
// which a machine busy with other work does not change: on every core the
// rows should cost hardly more CPU than on one.
void MakeCentury(benchmark::State& state, unsigned threads) {
  const std::unique_ptr<quelin::TableRows> rows = quelin::MakeFigureRows(true);
  NullSink sink;
  double cpu = 0;
  for (auto _ : state) {
    const long long started = MonotonicNs();
    const double cpuStarted = ProcessCpuSeconds();
    if (!quelin::WriteTable({kFromSecond, kHour, kCenturyHours}, *rows, sink, {threads})) {
      state.SkipWithError("a row failed");
      return;
    }
    cpu += ProcessCpuSeconds() - cpuStarted;
    state.SetIterationTime((MonotonicNs() - started) / kNanosecondsPerSecond);
  }
  state.counters["threads"] = threads;
  state.counters["cpu_seconds"] = cpu / static_cast<double>(state.iterations());
}

void BM_TableCenturyAllCores(benchmark::State& state) {
  MakeCentury(state, quelin::UsableCores());
}
void BM_TableCenturyOneCore(benchmark::State& state) {
  MakeCentury(state, 1);
}

// One run of a program to its end; its wall time, or none.
std::optional<bench::ChildRun> Run(std::vector<std::string> arguments, double& wallSeconds) {
  std::string why;
  std::optional<bench::ChildRun> run = bench::RunToEnd(std::move(arguments), 4096, why);
  wallSeconds = run ? (MonotonicNs() - run->spawnedNs) / kNanosecondsPerSecond : 0;
  return run;
}

std::string TableToDevNull(const std::string& from, const std::string& to, const char* step) {
  return std::string("exec ") + QUELIN_PROGRAM + " --precise --table " + from + " " + to + " " +
         step + " > /dev/null";
}

void BM_TableCenturyProcessToDevNull(benchmark::State& state) {
  for (auto _ : state) {
    double wall = 0;
    if (!Run({kShell, "-c", TableToDevNull(kFrom, kTo, "1h")}, wall)) {
      state.SkipWithError("cannot run quelin --table");
      return;
    }
    state.SetIterationTime(wall);
  }
}

void BM_PyEphemCenturyLoop(benchmark::State& state) {
  for (auto _ : state) {
    double wall = 0;
    const std::optional<bench::ChildRun> run =
        Run({kPython, PYEPHEM_TABLE, "1950", "2049", std::to_string(kPyEphemStride)}, wall);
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
    double wall = 0;
    const std::optional<bench::ChildRun> short_ =
        Run({kShell, "-c", TableToDevNull("2000-01-01", "2000-12-31T23:00", "1h")}, wall);
    const std::optional<bench::ChildRun> long_ =
        Run({kShell, "-c", TableToDevNull("1980-01-01", "2019-12-31T23:00", "1h")}, wall);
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

BENCHMARK(BM_TableCenturyAllCores)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableCenturyOneCore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableCenturyProcessToDevNull)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_PyEphemCenturyLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableMemory)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
