// The Moon's events of civil years, months and days: the spans of the clock
// (UT or a zone), a writing margin wider on both sides, handed to the
// precise ephemeris; the writers keep the events written within them.
#pragma once

#include <vector>

#include "CivilClock.h"
#include "EventArguments.h"
#include "MoonEvents.h"
#include "Result.h"
#include "RiseSetOutput.h"

namespace quelin {

// The principal phases from the start of one civil day to the start of
// another, and those within the writing margin beyond.
Result<std::vector<ephemeris::precise::MoonPhase>> FindPhasesBetween(const CalendarDay& from,
                                                                     const CalendarDay& to,
                                                                     const CivilClock& clock);

// The rises, transits and sets of one civil day at the place, over a
// horizon at that apparent altitude (degrees; hills raise it).
Result<MoonDay> ComputeMoonDay(const ephemeris::precise::GroundPlace& place,
                               const CalendarDay& date, const CivilClock& clock,
                               double horizonDegrees = 0);

// The same for every day of the month of that day.
Result<std::vector<MoonDay>> ComputeMoonMonth(const ephemeris::precise::GroundPlace& place,
                                              const CalendarDay& month, const CivilClock& clock,
                                              double horizonDegrees = 0);

}  // namespace quelin
