// The lunar ephemeris of QUELIN4: reading the calendar fields, the calendar
// checks, the hour step of auto time, the lunar computation and the text form
// of its results. Plain C++, no user interface, so the window and the command
// line share it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ephemeris {

// The four calendar values as typed; fractions are allowed everywhere.
struct TCalendarInput {
  double Year = 0;
  double Month = 0;
  double Day = 0;
  double Time = 0;  // hours from the start of the day
};

struct TLunarResult {
  double JulianDay = 0;       // days, date only
  double DayNumber = 0;       // days from the epoch 2447891.5, time included
  double Age = 0;             // days, 28-day cycle
  double Phase = 0;           // illuminated percent
  double RightAscension = 0;  // hours
  double Declination = 0;     // degrees, north positive
};

// A typed number whose magnitude the field's real type cannot hold.
class FloatingPointOverflow : public std::runtime_error {
 public:
  FloatingPointOverflow() : std::runtime_error("Floating point overflow") {}
};

// Values so far from the epoch that the method's mean elements mean nothing
// and angles lose their precision; only reachable when every failed check's
// box was closed without OK.
class OutsideComputableRange : public std::runtime_error {
 public:
  OutsideComputableRange() : std::runtime_error("the date is too far from 1990 to compute") {}
};

// Text of one input field to a real; text that is not a number in full gives 0.
// Leading spaces and tabs are skipped; anything after the number, a blank
// included, makes it not a number. Magnitudes below 2^-128 read as 0.
// Throws FloatingPointOverflow for a magnitude above the field's range.
double ReadCalendarField(std::string_view text);

// Messages of the failed calendar checks, in their fixed order.
std::vector<std::string> CheckCalendarInput(const TCalendarInput& input);

// Throws OutsideComputableRange for inputs that are not finite or lie more
// than 1e7 days (about 27,000 years) from the epoch.
TLunarResult ComputeLunarPosition(const TCalendarInput& input);

double ComputeJulianDay(double year, double month, double day);
// Into 0 to 360: a positive multiple of 360 gives 360, 0 and negative multiples 0.
double Normalize360(double degrees);
// Direction of (x, y) in degrees, 0 up to 360; x == 0 gives 90 above, 270 below, 0 at the origin.
double FullCircleAngle(double y, double x);

// One hour of the auto-time walk: at 24 hours or more the time drops to 0
// (fraction and all) and the day moves on.
struct THourStep {
  TCalendarInput input;          // the values after the step
  bool rollsOver = false;        // the day moved on
  bool reachesMonthEnd = false;  // the rollover reached the month's last day
};
THourStep AdvanceOneHour(const TCalendarInput& from);

// The month-end stop, by exact equality: February ends at 28 in every year,
// April, June, September and November at 30, any month at 31; a fractional
// month is none of these and ends at 31.
bool IsLastDayOfMonth(double month, double day);

// Fixed notation, two decimals (half away from zero), right-aligned in 8 characters.
std::string FormatResult(double value);

// The general 15-digit format in which stepped values are written back into the fields.
std::string FormatFieldValue(double value);

}  // namespace ephemeris
