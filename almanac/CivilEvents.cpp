/*
 * Gathers the Moon's events for civil spans in two stages: a search over instants, then a choice
 * by the time each event is written as. Phases, eclipses and apsides pass through both at once in
 * a shared template. Rises, transits and sets keep the stages apart: ComputeMoonDay stores what
 * its search found, unsorted by day, and WrittenInDay picks from it later at the rounding its
 * caller wants.
 */
#include "CivilEvents.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

// The events a search finds over the span's search span, those written in it kept.
template <typename Event, typename Find, typename InstantOf>
Result<std::vector<Event>> FindWrittenIn(const WrittenSpan& span, Find find, InstantOf instantOf) {
  const Result<InstantSpan> search = span.Search();
  if (!search) return search.error();
  Result<std::vector<Event>> found = find(search->from, search->to);
  if (!found) return found.error();
  return span.Kept(std::move(found).value(), instantOf);
}

}  // namespace

Result<std::vector<precise::MoonPhase>> PhasesWrittenIn(const WrittenSpan& span) {
  return FindWrittenIn<precise::MoonPhase>(span, precise::FindMoonPhases,
                                           [](const precise::MoonPhase& p) { return p.instant; });
}

Result<std::vector<precise::Eclipse>> EclipsesWrittenIn(const WrittenSpan& span) {
  return FindWrittenIn<precise::Eclipse>(
      span,
      [](const precise::Instant& from, const precise::Instant& to) {
        return precise::FindEclipses(from, to);
      },
      precise::GreatestOf);
}

Result<std::vector<precise::Apsis>> ApsidesWrittenIn(const WrittenSpan& span) {
  return FindWrittenIn<precise::Apsis>(span, precise::FindApsides,
                                       [](const precise::Apsis& a) { return a.instant; });
}

Result<MoonDay> ComputeMoonDay(const precise::GroundPlace& place, const CalendarDay& date,
                               const CivilClock& clock, double horizonDegrees) {
  const Result<InstantSpan> day = InstantsOf(DaySpan(date), clock);
  if (!day) return day.error();
  MoonDay moonDay;
  moonDay.date = date;
  moonDay.skipped = !(day->to > day->from);
  // A day without any time in it is returned before the search, with its events left empty;
  // callers must look at skipped first.
  if (moonDay.skipped) return moonDay;
  moonDay.changesOffset = clock.ChangesOffset(day->from, day->to);
  const Result<InstantSpan> search = SearchSpanOf(DaySpan(date), clock);
  if (!search) return search.error();
  Result<precise::MoonOverHorizon> moon =
      precise::FindMoonOverHorizon(place, search->from, search->to, horizonDegrees);
  if (!moon) return moon.error();
  moonDay.moon = *moon;
  return moonDay;
}

Result<std::vector<MoonDay>> ComputeMoonMonth(const precise::GroundPlace& place,
                                              const CalendarDay& month, const CivilClock& clock,
                                              double horizonDegrees) {
  std::vector<MoonDay> days;
  const int length = DaysOfCalendarMonth(month.year, month.month);
  for (int d = 1; d <= length; ++d) {
    const Result<MoonDay> day =
        ComputeMoonDay(place, {month.year, month.month, d}, clock, horizonDegrees);
    // One failed day fails the month, so a list that is returned has day d at index d - 1, skipped
    // days included.
    if (!day) return day.error();
    days.push_back(*day);
  }
  return days;
}

precise::MoonOverHorizon WrittenInDay(const MoonDay& day, const CivilClock& clock,
                                      Rounding rounding) {
  return MoonWrittenIn(day.moon, WrittenSpan(DaySpan(day.date), clock, rounding));
}

precise::MoonOverHorizon MoonWrittenIn(const precise::MoonOverHorizon& moon,
                                       const WrittenSpan& span) {
  precise::MoonOverHorizon written;
  // This is the state where the search began; it holds for the span unless an event written before
  // the span changes it.
  written.upAtStart = moon.upAtStart;
  for (const precise::HorizonEvent& e : moon.events) {
    switch (span.SideOf(e.instant)) {
      case SpanSide::Before:
        // Each such event overwrites the last, so the events must be in time order. A set at
        // 23:59:40 on the eve is, to the second, before the day, which then starts with the Moon
        // down; to the minute it is written 00:00, falls within the day, and the Moon starts it
        // up.
        written.upAtStart = e.upAfter;  // written before the span
        break;
      case SpanSide::Within:
        written.events.push_back(e);
        break;
      case SpanSide::After:
        break;
    }
  }
  return written;
}

}  // namespace quelin
