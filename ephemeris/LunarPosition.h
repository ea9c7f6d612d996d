// The lunar computation of QUELIN4: from the calendar values of one moment to
// the Moon's age, phase and place on the sky.
#pragma once

#include "CalendarInput.h"
#include "Result.h"

namespace ephemeris {

struct TLunarResult {
  double JulianDay = 0;       // days, date only
  double DayNumber = 0;       // days from the epoch 2447891.5, time included
  double Age = 0;             // days, 28-day cycle
  double Phase = 0;           // illuminated percent
  double RightAscension = 0;  // hours
  double Declination = 0;     // degrees, north positive
};

// The error for values so far from the epoch that the method's mean elements
// mean nothing and angles lose their precision; the calendar checks never
// let them pass.
inline constexpr const char* kOutsideComputableRangeMessage =
    "the date is too far from 1990 to compute";

// The outside-range error for inputs that are not finite or lie more than
// 1e7 days (about 27,000 years) from the epoch.
quelin::Result<TLunarResult> ComputeLunarPosition(const TCalendarInput& input);

double ComputeJulianDay(double year, double month, double day);
// The calendar formula of ComputeJulianDay before its offset is added.
double CalendarDayCount(double year, double month, double day);
// Into 0 to 360: a positive multiple of 360 gives 360, 0 and negative multiples 0.
double Normalize360(double degrees);
// Direction of (x, y) in degrees, 0 up to 360; x == 0 gives 90 above, 270 below, 0 at the origin.
double FullCircleAngle(double y, double x);

}  // namespace ephemeris
