// The Julian day of a calendar date (time of day not included): the
// Gregorian calendar with March as the first month.
#include <cmath>

#include "LunarPosition.h"
#include "MethodConstants.h"

namespace ephemeris {

using namespace constants;

double CalendarDayCount(double year, double month, double day) {
  double y = year;
  double m = month;
  // January and February count as months 13 and 14 of the year before; only
  // the exact month numbers move, a fractional month stays where it is.
  if (m == kFirstMonthOfYear || m == kSecondMonthOfYear) {
    y = y - 1;
    m = m + kMonthsPerYear;
  }
  // Whole parts by std::trunc, kept in double: a cast to an integer type would
  // be undefined for the huge values a dismissed check lets through.
  const double centuries = std::trunc(y / kYearsPerCentury);
  const double gregorian =
      kGregorianBase - centuries + std::trunc(centuries / kCenturiesPerLeapCentury);
  const double yearDays = std::trunc(kDaysPerJulianYear * y);
  const double monthDays = std::trunc(kMonthDaysFactor * (m + 1));
  return gregorian + yearDays + monthDays + day;
}

double ComputeJulianDay(double year, double month, double day) {
  return CalendarDayCount(year, month, day) + kJulianDayOffset;
}

}  // namespace ephemeris
