// The calendar values of one moment: reading them from the text of the
// fields, the calendar checks, and the hour step of auto time. Plain C++, no
// user interface, so the window and the command line share it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Result.h"

namespace ephemeris {

// The four calendar values as typed; fractions are allowed everywhere.
struct TCalendarInput {
  double Year = 0;
  double Month = 0;
  double Day = 0;
  double Time = 0;  // hours from the start of the day
};

// Every value is a number, neither infinite nor NaN.
bool IsFinite(const TCalendarInput& input);

// The error of a typed number whose magnitude the field's real type cannot hold.
inline constexpr const char* kFloatingPointOverflowMessage = "Floating point overflow";

// Text of one input field to a real; text that is not a number in full gives 0.
// Leading spaces and tabs are skipped; anything after the number, a blank
// included, makes it not a number. Magnitudes below 2^-128 read as 0.
// A magnitude above the field's range is the overflow error.
quelin::Result<double> ReadCalendarField(std::string_view text);

// The four fields' texts in order, each through ReadCalendarField; the error
// is the first field's that fails.
quelin::Result<TCalendarInput> ReadCalendarInput(std::string_view year, std::string_view month,
                                                 std::string_view day, std::string_view time);

// Every check that failed, never none.
struct FailedChecks {
  std::vector<std::string> messages;  // in the checks' fixed order
};

quelin::Status<FailedChecks> CheckCalendarInput(const TCalendarInput& input);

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

}  // namespace ephemeris
