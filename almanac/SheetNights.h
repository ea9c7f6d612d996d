// With --dark, what a month's page draws of each day's night: its bar, the
// night from the noon written in the day to the next noon.
#pragma once

#include <vector>

#include "CalendarSheet.h"
#include "Result.h"

namespace quelin {

// The bars of the month's days, from the nights of settings.nights; a day
// without a noon (one the clocks skipped) has none.
Status<> AddNightBars(const CalendarSettings& settings, int month, std::vector<DaySheet>& days);

}  // namespace quelin
