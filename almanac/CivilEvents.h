// The Moon's events of civil spans (years, months, days) in UT or a zone:
// each searched over the span and its writing margin, and those written in
// the span kept by the one rule of CivilSpan.h.
#pragma once

#include <vector>

#include "Apsides.h"
#include "CivilClock.h"
#include "CivilSpan.h"
#include "Eclipses.h"
#include "MoonEvents.h"
#include "Result.h"

namespace quelin {

// The principal phases written in the span.
Result<std::vector<ephemeris::precise::MoonPhase>> PhasesWrittenIn(const WrittenSpan& span);

// The eclipses whose greatest instant is written in the span.
Result<std::vector<ephemeris::precise::Eclipse>> EclipsesWrittenIn(const WrittenSpan& span);

// The perigees and apogees written in the span.
Result<std::vector<ephemeris::precise::Apsis>> ApsidesWrittenIn(const WrittenSpan& span);

// One civil day and what the Moon does in it.
struct MoonDay {
  CalendarDay date;
  bool skipped = false;        // the clocks jumped over the whole day
  bool changesOffset = false;  // the clocks change within it
  // From the writing margin before the day to the margin after it, so that
  // WrittenInDay finds those written in it at either rounding.
  ephemeris::precise::MoonOverHorizon moon;
};

// The rises, transits and sets of one civil day at the place, over a
// horizon at that apparent altitude (degrees; hills raise it).
Result<MoonDay> ComputeMoonDay(const ephemeris::precise::GroundPlace& place,
                               const CalendarDay& date, const CivilClock& clock,
                               double horizonDegrees = 0);

// The same for every day of the month of that day.
Result<std::vector<MoonDay>> ComputeMoonMonth(const ephemeris::precise::GroundPlace& place,
                                              const CalendarDay& month, const CivilClock& clock,
                                              double horizonDegrees = 0);

// The events written in the day at this rounding, and whether the Moon is
// up when the day begins (after the last event written before it).
ephemeris::precise::MoonOverHorizon WrittenInDay(const MoonDay& day, const CivilClock& clock,
                                                 Rounding rounding);

// The same for the events of a search and any span they cover.
ephemeris::precise::MoonOverHorizon MoonWrittenIn(const ephemeris::precise::MoonOverHorizon& moon,
                                                  const WrittenSpan& span);

}  // namespace quelin
