// How long each month is, as the calendar checks and the auto-time walk count
// it: no leap-year rule, so February has 28 days and a 29th that the checks
// let pass in every year.
#pragma once

#include <array>
#include <cstddef>

namespace ephemeris {

inline constexpr double kLongestMonth = 31;       // days
inline constexpr double kLeapDayOfFebruary = 29;  // the checks' last day of February

// Days of months 1 to 12.
inline constexpr std::array<double, 12> kDaysOfMonth = {31, 28, 31, 30, 31, 30,
                                                        31, 31, 30, 31, 30, 31};
inline constexpr double kFebruary = 2;

// Days of an exact month number; any other value counts as a month of 31 days.
constexpr double DaysOfMonth(double month) {
  for (std::size_t index = 0; index < kDaysOfMonth.size(); ++index) {
    if (month == static_cast<double>(index + 1)) return kDaysOfMonth[index];
  }
  return kLongestMonth;
}

}  // namespace ephemeris
