// The arguments of --phases and --rise-set, read and checked: a refusal
// holds every message, in the order of the arguments.
#pragma once

#include <span>
#include <string_view>

#include "CalendarInput.h"
#include "MoonEvents.h"
#include "Result.h"

namespace quelin {

// A day of the real calendar.
struct CalendarDay {
  int year = 0;
  int month = 1;
  int day = 1;
};

struct RiseSetArguments {
  ephemeris::precise::GroundPlace place;
  CalendarDay date;  // day 1 when only a month was given
};

using Refusal = ephemeris::FailedChecks;

// YEAR.
Result<int, Refusal> ReadPhasesYear(std::string_view year);

// LAT LON YEAR MONTH DAY, or LAT LON YEAR MONTH.
Result<RiseSetArguments, Refusal> ReadRiseSetArguments(std::span<const std::string_view> fields);

}  // namespace quelin
