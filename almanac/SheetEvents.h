// What a month's page marks on its days besides the Moon itself: the
// principal phases (with the big, small and blue full moons), the eclipses,
// the perigees and apogees, and, with a place, the rises and sets. Each
// goes on the day its time is written in, in the clock of the calendar.
#pragma once

#include <vector>

#include "CalendarSheet.h"
#include "Result.h"

namespace quelin {

// The days' own facts (their date, whether the clocks skip or change) are
// set; the marks are added to them.
Status<> AddMonthEvents(const CalendarSettings& settings, int month, std::vector<DaySheet>& days);

}  // namespace quelin
