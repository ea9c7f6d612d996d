// The text forms of the Moon's rise, transit and set: one day, or a month.
#pragma once

#include <ostream>
#include <vector>

#include "CivilClock.h"
#include "CivilEvents.h"
#include "EventArguments.h"
#include "MoonEvents.h"

namespace quelin {

// "moonrise  08:17 UT" and so on in time order, then a line for each event
// the day has not ("no moonrise on this day", "the Moon stays up all day").
void WriteDayLines(std::ostream& out, const MoonDay& day, const CivilClock& clock);

// The header event,time, then "rise,2024-01-11T08:17:10Z" rows.
void WriteDayCsv(std::ostream& out, const MoonDay& day, const CivilClock& clock);

// A title with the place, month and zone, then one aligned line per day:
// day, rise, transit, set, and a note on a day the Moon stays up or down;
// on a day the clocks change, each time with its zone's abbreviation.
void WriteMonthTable(std::ostream& out, const RiseSetArguments& arguments,
                     const std::vector<MoonDay>& days, const CivilClock& clock);

// The header day,rise,transit,set, then one row per day; a day the clocks
// skipped has none.
void WriteMonthCsv(std::ostream& out, const std::vector<MoonDay>& days, const CivilClock& clock);

}  // namespace quelin
