#include "CivilNights.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <tuple>

#include "CivilEvents.h"
#include "CivilSpan.h"
#include "SunEvents.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

// The Sun's search reaches this far past the last day's end: the next noon
// of a night whose noon is written at the end of the day comes a solar
// day later, a minute more at most, and the next day may have 23 hours.
constexpr double kNextNoonReachDays = 1 + 2.0 / 24;
// The longest window the Sun's search takes at once.
constexpr double kSunWindowDays = 3;
constexpr const char* kNoNextNoonMessage = "the search for the next noon failed";

bool Before(const CalendarDay& a, const CalendarDay& b) {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

// Where a night holds its events, by the one rule of CivilSpan.h: from its
// noon as written up to the next.
WrittenSpan NightSpan(const precise::Instant& noon, const precise::Instant& nextNoon,
                      const CivilClock& clock, Rounding rounding) {
  return WrittenSpan({clock.Written(noon, rounding), clock.Written(nextNoon, rounding)}, clock,
                     rounding);
}

// A night's Sun, before the Moon is added.
struct SunNight {
  CalendarDay date;
  bool changesOffset = false;
  precise::NightEvents events;
};

// The Sun's events over a span of any length, a window at a time: each
// window holds the events from its start up to its end, so together they
// hold each event once.
Result<precise::SunOverHorizon> SunOverSpan(const precise::GroundPlace& place,
                                            const precise::Instant& from,
                                            const precise::Instant& to) {
  precise::SunOverHorizon all;
  for (precise::Instant start = from; start < to;) {
    const precise::Instant end = std::min(start.PlusDays(kSunWindowDays), to);
    const Result<precise::SunOverHorizon> window = precise::FindSunOverHorizon(place, start, end);
    if (!window) return window.error();
    if (start == from) all.aboveAtStart = window->aboveAtStart;
    all.crossings.insert(all.crossings.end(), window->crossings.begin(), window->crossings.end());
    all.transits.insert(all.transits.end(), window->transits.begin(), window->transits.end());
    start = end;
  }
  return all;
}

// The nights whose noon is written on one day, from the Sun's events.
Result<std::vector<SunNight>> SunNightsOfDay(const precise::SunOverHorizon& sun,
                                             const CalendarDay& date, const CivilClock& clock,
                                             Rounding rounding) {
  std::vector<SunNight> nights;
  const std::vector<precise::SunTransit>& transits = sun.transits;
  for (auto noon = transits.begin(); noon != transits.end(); ++noon) {
    if (noon->kind != precise::SunTransitKind::Upper ||
        !(clock.DayOf(noon->instant, rounding) == date)) {
      continue;
    }
    const auto midnight = std::next(noon);
    const auto nextNoon = midnight == transits.end() ? midnight : std::next(midnight);
    if (nextNoon == transits.end() || midnight->kind != precise::SunTransitKind::Lower) {
      return Fail(kNoNextNoonMessage);
    }
    const WrittenSpan night = NightSpan(noon->instant, nextNoon->instant, clock, rounding);
    SunNight found{date,
                   clock.ChangesOffset(noon->instant, nextNoon->instant),
                   {*noon, *nextNoon, *midnight, {}, {}}};
    std::copy_if(sun.crossings.begin(), sun.crossings.end(), std::back_inserter(found.events.sun),
                 [&](const precise::SunCrossing& c) { return night.Holds(c.instant); });
    nights.push_back(std::move(found));
  }
  return nights;
}

// The Moon's rises and sets written in the days from first to last, in
// time order, and whether it is up when the first begins.
Result<precise::MoonOverHorizon> MoonOfDays(const NightSetting& setting, CalendarDay first,
                                            const CalendarDay& last, const CivilClock& clock,
                                            Rounding rounding) {
  precise::MoonOverHorizon moon;
  bool started = false;
  for (CalendarDay date = first; !Before(last, date); date = NextDay(date)) {
    const Result<MoonDay> day =
        ComputeMoonDay(setting.place, date, clock, setting.moonHorizonDegrees);
    if (!day) return day.error();
    if (day->skipped) continue;
    const precise::MoonOverHorizon written = WrittenInDay(*day, clock, rounding);
    if (!started) moon.upAtStart = written.upAtStart;
    started = true;
    for (const precise::HorizonEvent& e : written.events) {
      if (e.kind != precise::HorizonEventKind::Transit) moon.events.push_back(e);
    }
  }
  return moon;
}

}  // namespace

Result<std::vector<NightsOfDay>> ComputeNights(const NightSetting& setting,
                                               const CalendarDay& first, int dayCount,
                                               const CivilClock& clock, Rounding rounding) {
  // Where each day begins, and the day after the last.
  std::vector<precise::Instant> starts;
  CalendarDay date = first;
  for (int d = 0; d <= dayCount; ++d, date = NextDay(date)) {
    const Result<precise::Instant> start =
        clock.FirstInstantOf(cctz::civil_second(cctz::civil_day(date.year, date.month, date.day)));
    if (!start) return start.error();
    starts.push_back(*start);
  }
  const Result<precise::SunOverHorizon> sun =
      SunOverSpan(setting.place, starts.front().PlusDays(-kWritingMarginDays),
                  starts.back().PlusDays(kNextNoonReachDays));
  if (!sun) return sun.error();

  std::vector<NightsOfDay> days;
  std::vector<std::pair<std::size_t, SunNight>> found;  // by the day of its noon
  date = first;
  for (int d = 0; d < dayCount; ++d, date = NextDay(date)) {
    NightsOfDay& day = days.emplace_back(NightsOfDay{date, !(starts[d + 1] > starts[d]), {}});
    if (day.skipped) continue;
    Result<std::vector<SunNight>> nights = SunNightsOfDay(*sun, date, clock, rounding);
    if (!nights) return nights.error();
    for (SunNight& night : nights.value()) found.emplace_back(days.size() - 1, std::move(night));
  }
  if (found.empty()) return days;

  const CalendarDay firstNoon = found.front().second.date;
  const CalendarDay lastNoon = clock.DayOf(found.back().second.events.nextNoon.instant, rounding);
  const Result<precise::MoonOverHorizon> moon =
      MoonOfDays(setting, firstNoon, lastNoon, clock, rounding);
  if (!moon) return moon.error();
  for (auto& [index, night] : found) {
    night.events.moon = MoonWrittenIn(
        *moon,
        NightSpan(night.events.noon.instant, night.events.nextNoon.instant, clock, rounding));
    const Result<precise::NightSky> sky =
        precise::DescribeNight(setting.place, night.events, setting.darkness);
    if (!sky) return sky.error();
    days[index].nights.push_back({night.date, night.changesOffset, *sky});
  }
  return days;
}

}  // namespace quelin
