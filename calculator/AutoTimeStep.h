// One hour of auto-time mode: the stepped values, the texts written back into
// the day and time fields, and whether the new day ends the month.
#pragma once

#include <optional>
#include <string>

#include "CalendarInput.h"

namespace quelin4 {

struct AutoTimeStep {
  ephemeris::TCalendarInput input;     // the values after the step
  std::string timeText;                // new text of the time field
  std::optional<std::string> dayText;  // new text of the day field, only on a rollover
  bool reachesMonthEnd = false;        // the rollover reached the month's last day
};

// ephemeris::AdvanceOneHour with the texts of the changed fields.
AutoTimeStep StepOneHour(const ephemeris::TCalendarInput& read);

}  // namespace quelin4
