// The text and CSV forms of --dark: a night a line, with its Sun, its Moon
// and its dark hours; the text ends with their total.
#pragma once

#include <ostream>
#include <vector>

#include "CivilClock.h"
#include "CivilNights.h"
#include "DarkArguments.h"

namespace quelin {

// A title with the place, the span and the clock, what counts as dark,
// then one aligned line per night: its day, sunset, the twilights' ends,
// moonrise and moonset, the twilights' starts, sunrise, the Moon's lit
// percentage, the moonless dark windows and their length, and notes: the
// polar day or night, and each stretch the Moon lights with its altitude
// at the middle. A day without a night says why. On a night the clocks
// change, each time has its zone's abbreviation.
void WriteNightTable(std::ostream& out, const DarkArguments& arguments,
                     const std::vector<NightsOfDay>& days, const CivilClock& clock);

// The header night,sunset,...,dark_moonless_minutes, then one row per
// night, times as the other event forms write them.
void WriteNightCsv(std::ostream& out, const std::vector<NightsOfDay>& days,
                   const CivilClock& clock);

// The CSV header's line, without its end.
extern const char* const kNightCsvHeader;

}  // namespace quelin
