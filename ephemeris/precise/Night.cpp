#include "Night.h"

#include <algorithm>

#include "DiscGeometry.h"
#include "GeocentricPlaces.h"
#include "MoonSight.h"

namespace ephemeris::precise {

std::vector<TimeSpan> StretchesHolding(const Instant& from, const Instant& to, bool holdsAtFrom,
                                       const std::vector<StateChange>& changes) {
  std::vector<TimeSpan> stretches;
  bool holds = holdsAtFrom;
  Instant since = from;
  for (const StateChange& change : changes) {
    if (change.instant < from || !(change.instant < to) || change.holdsAfter == holds) continue;
    if (holds && since < change.instant) stretches.push_back({since, change.instant});
    holds = change.holdsAfter;
    since = change.instant;
  }
  if (holds && since < to) stretches.push_back({since, to});
  return stretches;
}

std::vector<TimeSpan> CommonStretches(const std::vector<TimeSpan>& a,
                                      const std::vector<TimeSpan>& b) {
  std::vector<TimeSpan> common;
  for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    const Instant from = std::max(a[i].from, b[j].from);
    const Instant to = std::min(a[i].to, b[j].to);
    if (from < to) common.push_back({from, to});
    if (a[i].to < b[j].to) {
      ++i;
    } else {
      ++j;
    }
  }
  return common;
}

namespace {

std::vector<StateChange> SunUnderChanges(const std::vector<SunCrossing>& crossings,
                                         SunLevel level) {
  std::vector<StateChange> changes;
  for (const SunCrossing& c : crossings) {
    if (c.level == level) changes.push_back({c.instant, !c.rising});
  }
  return changes;
}

// The Moon's changes to a state: down under the horizon, or up.
std::vector<StateChange> MoonChanges(const MoonOverHorizon& moon, bool down) {
  std::vector<StateChange> changes;
  for (const HorizonEvent& e : moon.events) {
    if (e.kind != HorizonEventKind::Transit) changes.push_back({e.instant, e.upAfter != down});
  }
  return changes;
}

Instant Middle(const TimeSpan& span) {
  return span.from.PlusDays(DaysBetween(span.from, span.to) / 2);
}

}  // namespace

quelin::Result<NightSky> DescribeNight(const GroundPlace& place, const NightEvents& events,
                                       SunLevel darkness) {
  NightSky night{events, darkness, 0, {}, {}, {}};
  const Instant& from = events.noon.instant;
  const Instant& to = events.nextNoon.instant;
  night.dark = StretchesHolding(from, to, !events.noon.above[IndexOf(darkness)],
                                SunUnderChanges(events.sun, darkness));
  const std::vector<TimeSpan> moonDown =
      StretchesHolding(from, to, !events.moon.upAtStart, MoonChanges(events.moon, true));
  const std::vector<TimeSpan> moonUp =
      StretchesHolding(from, to, events.moon.upAtStart, MoonChanges(events.moon, false));
  night.moonless = CommonStretches(night.dark, moonDown);
  for (const TimeSpan& span : CommonStretches(night.dark, moonUp)) {
    const quelin::Result<MoonSight> sight = ComputeMoonSight(place, Middle(span));
    if (!sight) return sight.error();
    night.moonlit.push_back({span, sight->apparentAltitude});
  }
  // The lit part is the same on any axes: those of the Earth's centre do.
  const quelin::Result<GeocentricPlaces> places = ComputeGeocentricPlaces(events.midnight.instant);
  if (!places) return places.error();
  night.illuminatedPercent = IlluminatedPercent(places->moon.position, places->sun.position);
  return night;
}

SunThroughNight SunThrough(const NightEvents& events) {
  const bool crosses = std::any_of(events.sun.begin(), events.sun.end(), [](const SunCrossing& c) {
    return c.level == SunLevel::Horizon;
  });
  if (crosses) return SunThroughNight::SetsOrRises;
  return events.noon.above[IndexOf(SunLevel::Horizon)] ? SunThroughNight::UpAllNight
                                                       : SunThroughNight::DownAllNight;
}

}  // namespace ephemeris::precise
