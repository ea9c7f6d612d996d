// The hours that the calculator's auto-time mode steps through in a month.
#pragma once

#include <vector>

#include "CalendarInput.h"

namespace quelin {

// From day 1 hour 0, one moment per hour, up to and including hour 0 of the
// day that stops the walk; at most 30 days and one hour.
std::vector<ephemeris::TCalendarInput> HoursOfMonth(double year, double month);

}  // namespace quelin
