#include "CivilEvents.h"

namespace quelin {

namespace precise = ephemeris::precise;

Result<std::vector<precise::MoonPhase>> FindPhasesBetween(const CalendarDay& from,
                                                          const CalendarDay& to,
                                                          const CivilClock& clock) {
  const Result<precise::Instant> start = clock.StartOfDay(from.year, from.month, from.day);
  if (!start) return start.error();
  const Result<precise::Instant> end = clock.StartOfDay(to.year, to.month, to.day);
  if (!end) return end.error();
  return precise::FindMoonPhases(start->PlusDays(-kWritingMarginDays),
                                 end->PlusDays(kWritingMarginDays));
}

// The day and the writing margin on both sides of it: the events written
// in it are among those found.
Result<MoonDay> ComputeMoonDay(const precise::GroundPlace& place, const CalendarDay& date,
                               const CivilClock& clock, double horizonDegrees) {
  const CalendarDay next = NextDay(date);
  const Result<precise::Instant> start = clock.StartOfDay(date.year, date.month, date.day);
  if (!start) return start.error();
  const Result<precise::Instant> end = clock.StartOfDay(next.year, next.month, next.day);
  if (!end) return end.error();
  MoonDay day;
  day.date = date;
  day.skipped = !(*end > *start);
  if (day.skipped) return day;
  day.changesOffset = clock.ChangesOffset(*start, *end);
  Result<precise::MoonOverHorizon> moon =
      precise::FindMoonOverHorizon(place, start->PlusDays(-kWritingMarginDays),
                                   end->PlusDays(kWritingMarginDays), horizonDegrees);
  if (!moon) return moon.error();
  day.moon = *moon;
  return day;
}

Result<std::vector<MoonDay>> ComputeMoonMonth(const precise::GroundPlace& place,
                                              const CalendarDay& month, const CivilClock& clock,
                                              double horizonDegrees) {
  std::vector<MoonDay> days;
  const int length = DaysOfCalendarMonth(month.year, month.month);
  for (int d = 1; d <= length; ++d) {
    const Result<MoonDay> day =
        ComputeMoonDay(place, {month.year, month.month, d}, clock, horizonDegrees);
    if (!day) return day.error();
    days.push_back(*day);
  }
  return days;
}

}  // namespace quelin
