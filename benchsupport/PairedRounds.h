// Figures judged against a yardstick measured beside them in the same run:
// the two are measured in turns, one round an iteration, the first of them
// alternating, so that whatever else the machine does meanwhile weighs on
// both alike; the goal judges the median over the rounds of the ratio within
// each round, which the figure's entry carries as the counter
// paired_YARDSTICK (the yardstick's name as its own benchmark writes it).
#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Clocks.h"
#include "Median.h"

namespace bench {

// Rounds of a pairing: odd, so that the median is one of them.
constexpr int kPairedRounds = 31;
// A batch of calls takes at least this much CPU time, far above the clock's
// grain and the cost of reading it.
constexpr long long kBatchCpuNs = 2'000'000;

inline std::string PairedCounter(const std::string& yardstick) {
  return "paired_" + yardstick;
}

// The thread's CPU time per call of `work`, in seconds, over a batch of calls
// of at least kBatchCpuNs: what the work costs, whatever the time the thread
// waits for a core.
template <typename Work>
class CpuTimePerCall {
 public:
  explicit CpuTimePerCall(Work work) : work_(std::move(work)) {
    while (Batch() < kBatchCpuNs) calls_ *= 2;  // also warms the caches
  }
  std::optional<double> operator()() {
    return static_cast<double>(Batch()) / static_cast<double>(calls_) /
           static_cast<double>(kNanosecondsPerSecond);
  }

 private:
  long long Batch() {
    const long long started = ThreadCpuNs();
    for (long call = 0; call < calls_; ++call) work_();
    return ThreadCpuNs() - started;
  }

  Work work_;
  long calls_ = 1;
};

// Each iteration of `state` one round: `figure` and `yardstick` (each
// measuring once, in seconds, or nullopt when it failed) in turns. The
// iteration's time is the figure's; the counter paired_<yardstickName> the
// median ratio of the rounds.
template <typename Figure, typename Yardstick>
void MeasureInPairs(benchmark::State& state, const std::string& yardstickName, Figure&& figure,
                    Yardstick&& yardstick) {
  std::vector<double> ratios;
  bool figureFirst = true;
  for (auto _ : state) {
    std::optional<double> figureSeconds;
    std::optional<double> yardstickSeconds;
    if (figureFirst) {
      figureSeconds = figure();
      yardstickSeconds = yardstick();
    } else {
      yardstickSeconds = yardstick();
      figureSeconds = figure();
    }
    figureFirst = !figureFirst;
    if (!figureSeconds || !yardstickSeconds || *yardstickSeconds <= 0) {
      state.SkipWithError(("no measure of this or of " + yardstickName).c_str());
      return;
    }
    state.SetIterationTime(*figureSeconds);
    ratios.push_back(*figureSeconds / *yardstickSeconds);
  }
  state.counters[PairedCounter(yardstickName)] = Median(ratios);
}

// A figure alone, timed as in the pairs, one batch an iteration: for a
// yardstick that another process measures by its own CPU time (PyEphem's).
template <typename Work>
void MeasureCpuTime(benchmark::State& state, Work work) {
  CpuTimePerCall perCall(std::move(work));
  for (auto _ : state) state.SetIterationTime(*perCall());
}

// For BENCHMARK(...)->Apply(PairedRounds): one run of kPairedRounds rounds,
// timed by MeasureInPairs or MeasureCpuTime.
inline void PairedRounds(benchmark::internal::Benchmark* benchmark) {
  benchmark->UseManualTime()->Iterations(kPairedRounds);
}

}  // namespace bench
