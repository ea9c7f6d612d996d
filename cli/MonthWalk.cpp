#include "MonthWalk.h"

#include <array>

namespace quelin {

namespace {
constexpr double kFebruary = 2;
constexpr double kEndOfFebruary = 28;  // leap years are not distinguished
constexpr std::array<double, 4> kMonthsOfThirtyDays = {4, 6, 9, 11};
constexpr double kEndOfShortMonth = 30;
constexpr double kEndOfAnyMonth = 31;
constexpr double kHoursPerDay = 24;
}  // namespace

bool IsMonthEndStop(double month, double day) {
  if (month == kFebruary && day == kEndOfFebruary) return true;
  for (double shortMonth : kMonthsOfThirtyDays) {
    if (month == shortMonth && day == kEndOfShortMonth) return true;
  }
  return day == kEndOfAnyMonth;
}

std::vector<ephemeris::TCalendarInput> HoursOfMonth(double year, double month) {
  std::vector<ephemeris::TCalendarInput> hours;
  // The walk starts as the window's does, at day 0 hour 24, so that the
  // first step rolls over to day 1 hour 0.
  double day = 0;
  double time = kHoursPerDay;
  bool stopped = false;
  while (!stopped) {
    time = time + 1;
    if (time >= kHoursPerDay) {
      time = 0;
      day = day + 1;
      stopped = IsMonthEndStop(month, day);
    }
    hours.push_back({year, month, day, time});
  }
  return hours;
}

}  // namespace quelin
