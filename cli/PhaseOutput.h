// The text forms of a year's phases.
#pragma once

#include <ostream>
#include <vector>

#include "CivilClock.h"
#include "MoonEvents.h"

namespace quelin {

// "full moon       2024-01-25 17:53 UT", one line per phase.
void WritePhaseLines(std::ostream& out, const std::vector<ephemeris::precise::MoonPhase>& phases,
                     const CivilClock& clock);

// The header phase,time, then "full,2024-01-25T17:53:59Z" rows.
void WritePhaseCsv(std::ostream& out, const std::vector<ephemeris::precise::MoonPhase>& phases,
                   const CivilClock& clock);

}  // namespace quelin
