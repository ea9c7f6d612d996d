// One hour of auto-time mode: the stepped values, the texts written back into
// the day and time fields, and whether the new day ends the month.
#pragma once

#include <optional>
#include <string>

#include "Ephemeris.h"

struct AutoTimeStep {
  ephemeris::TCalendarInput input;     // the values after the step
  std::string timeText;                // new text of the time field
  std::optional<std::string> dayText;  // new text of the day field, only on a rollover
  bool reachesMonthEnd = false;        // the rollover reached the month's last day
};

inline constexpr double kHoursPerDay = 24;

// Adds one hour; at 24 hours or more the time drops to 0 (fraction and all)
// and the day moves on.
AutoTimeStep StepOneHour(const ephemeris::TCalendarInput& read);

// The month-end stop, by exact equality: February ends at 28 in every year,
// April, June, September and November at 30, any month at 31.
bool IsLastDayOfMonth(double month, double day);
