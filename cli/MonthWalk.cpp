#include "MonthWalk.h"

#include "MethodConstants.h"

namespace quelin {

std::vector<ephemeris::TCalendarInput> HoursOfMonth(double year, double month) {
  std::vector<ephemeris::TCalendarInput> hours;
  // The walk starts as the window's does, at day 0 hour 24, so that the
  // first step rolls over to day 1 hour 0.
  ephemeris::TCalendarInput moment{year, month, 0, ephemeris::constants::kHoursPerDay};
  for (bool stopped = false; !stopped;) {
    const ephemeris::THourStep step = ephemeris::AdvanceOneHour(moment);
    moment = step.input;
    hours.push_back(moment);
    stopped = step.reachesMonthEnd;
  }
  return hours;
}

}  // namespace quelin
