/*
 * Turns years, months and days into half-open spans of clock readings, turns those into instants,
 * and tells on which side of a span an instant is written. A search takes in a margin at both
 * ends; SideOf then sorts out what the margin let in.
 */
#include "CivilSpan.h"

namespace quelin {

namespace precise = ephemeris::precise;

CivilSpan YearSpan(int year) {
  return {cctz::civil_second(cctz::civil_year(year)),
          cctz::civil_second(cctz::civil_year(year) + 1)};
}

CivilSpan MonthSpan(int year, int month) {
  const cctz::civil_month first(year, month);
  // Adding one to a civil month carries the year: month 12 of 2027 ends at 2028-01-01 00:00:00.
  return {cctz::civil_second(first), cctz::civil_second(first + 1)};
}

CivilSpan DaySpan(const CalendarDay& day) {
  const cctz::civil_day first(day.year, day.month, day.day);
  return {cctz::civil_second(first), cctz::civil_second(first + 1)};
}

Result<InstantSpan> InstantsOf(const CivilSpan& span, const CivilClock& clock) {
  const Result<precise::Instant> from = clock.FirstInstantOf(span.start);
  if (!from) return from.error();
  const Result<precise::Instant> to = clock.FirstInstantOf(span.end);
  if (!to) return to.error();
  return InstantSpan{*from, *to};
}

Result<InstantSpan> SearchSpanOf(const CivilSpan& span, const CivilClock& clock) {
  const Result<InstantSpan> instants = InstantsOf(span, clock);
  if (!instants) return instants.error();
  return InstantSpan{instants->from.PlusDays(-kWritingMarginDays),
                     instants->to.PlusDays(kWritingMarginDays)};
}

SpanSide WrittenSpan::SideOf(const precise::Instant& instant) const {
  // The rounded reading is compared, not the instant: where 23:59:40 is written 00:00, the event
  // is After its own day and Within the next.
  const cctz::civil_second written = clock_.Written(instant, rounding_);
  if (written < span_.start) return SpanSide::Before;
  return written < span_.end ? SpanSide::Within : SpanSide::After;
}

}  // namespace quelin
