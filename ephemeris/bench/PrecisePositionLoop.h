// The precise position of one instant, an hour after the one before at each
// call: the unit that the searches of the precise ephemeris (phases, rise
// and set, eclipses, apsides) and where the Moon stands for a place are
// counted in, since they are made of such positions.
#pragma once

#include <benchmark/benchmark.h>

#include "CalendarInput.h"
#include "MethodConstants.h"
#include "PreciseEphemeris.h"

namespace bench {

// The name of its own benchmark, the yardstick's name in the goals.
inline constexpr const char* kPrecisePositionFigure = "BM_PreciseLunarPosition/2000";

class PrecisePositionLoop {
 public:
  explicit PrecisePositionLoop(int year = 2000) : input_{static_cast<double>(year), 6, 15, 0} {}
  void operator()() {
    benchmark::DoNotOptimize(ephemeris::precise::ComputePreciseLunarPosition(input_));
    input_.Time = input_.Time + 1 < ephemeris::constants::kHoursPerDay ? input_.Time + 1 : 0;
  }

 private:
  ephemeris::TCalendarInput input_;
};

}  // namespace bench
