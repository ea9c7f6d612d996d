// One hour of the auto-time walk, shared by the window and the command line.
#include <array>

#include "Ephemeris.h"
#include "MethodConstants.h"

namespace ephemeris {

namespace {
constexpr double kFebruary = 2;
constexpr double kEndOfFebruary = 28;  // leap years are not distinguished
constexpr std::array<double, 4> kMonthsOfThirtyDays = {4, 6, 9, 11};
constexpr double kEndOfShortMonth = 30;
constexpr double kEndOfAnyMonth = 31;
}  // namespace

bool IsLastDayOfMonth(double month, double day) {
  if (month == kFebruary && day == kEndOfFebruary) return true;
  for (double shortMonth : kMonthsOfThirtyDays) {
    if (month == shortMonth && day == kEndOfShortMonth) return true;
  }
  return day == kEndOfAnyMonth;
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
