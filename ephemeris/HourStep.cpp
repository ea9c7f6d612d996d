// One hour of the auto-time walk, shared by the window and the command line.
#include "CalendarInput.h"
#include "MethodConstants.h"
#include "MonthLengths.h"

namespace ephemeris {

bool IsLastDayOfMonth(double month, double day) {
  // Any month also ends at its 31st, February included.
  return day == DaysOfMonth(month) || day == kLongestMonth;
}

THourStep AdvanceOneHour(const TCalendarInput& from) {
  THourStep step{from};
  step.input.Time += 1;
  if (step.input.Time < constants::kHoursPerDay) return step;
  step.input.Time = 0;
  step.input.Day += 1;
  step.rollsOver = true;
  step.reachesMonthEnd = IsLastDayOfMonth(step.input.Month, step.input.Day);
  return step;
}

}  // namespace ephemeris
