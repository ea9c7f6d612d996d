// The Sun's altitude and hour angle seen from the place, on its path fitted
// over the window, sampled and narrowed down where each level's height and
// each meridian's hour angle cross zero: the same search as the Moon's rise
// and set.
#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

#include "ErfaUnits.h"
#include "MoonEvents.h"
#include "SkyObserver.h"
#include "SkyPath.h"
#include "SunEvents.h"
#include "Units.h"
#include "ZeroCrossings.h"

namespace ephemeris::precise {

namespace {

constexpr double kLongestWindow = 3;                           // days, as the Moon's
constexpr double kSampleStep = 20.0 / quelin::kMinutesPerDay;  // days: 20 minutes
// The Sun's nominal radius (IAU 2015 Resolution B3), au.
constexpr double kSunRadius = 695.7e6 / ERFA_DAU;

// How far the Sun stands above a level, radians: for the horizon its upper
// limb as refraction lifts it, for the twilights its centre.
double HeightOver(SunLevel level, const SkySight& sight) {
  if (level == SunLevel::Horizon) {
    return sight.altitude + std::asin(kSunRadius / sight.distance) + kHorizonRefraction;
  }
  return sight.altitude + kSunLevelDepthDegrees[IndexOf(level)] * ERFA_DD2R;
}

SunAboveLevels AboveLevels(const SkySight& sight) {
  SunAboveLevels above{};
  for (std::size_t i = 0; i < kSunLevels; ++i) {
    above[i] = HeightOver(static_cast<SunLevel>(i), sight) >= 0;
  }
  return above;
}

// The hour angle a half turn on, so that the lower transit is its zero.
double FromLowerMeridian(const SkySight& sight) {
  return std::remainder(sight.hourAngle + ERFA_DPI, ERFA_D2PI);
}

}  // namespace

quelin::Result<SunOverHorizon> FindSunOverHorizon(const GroundPlace& place, const Instant& from,
                                                  const Instant& to) {
  const double span = DaysBetween(from, to);
  if (!(span >= 0 && span <= kLongestWindow) ||
      !(std::fabs(place.latitude) <= kLatitudeLimitDegrees) || !std::isfinite(place.longitude)) {
    return quelin::Fail(kBadWindowMessage);
  }
  const quelin::Result<SkyPath> path = SkyPath::OfSun(from, to);
  if (!path) return path.error();
  const SkyObserver observer(place, *path);
  const auto sightAt = [&](const Instant& instant) { return observer.At(instant); };
  const auto samples = SampleWindow(sightAt, from, to, kSampleStep);

  SunOverHorizon result;
  result.aboveAtStart = AboveLevels(samples.front().sight);
  for (std::size_t i = 0; i < kSunLevels; ++i) {
    const SunLevel level = static_cast<SunLevel>(i);
    std::vector<ZeroCrossing> crossings;
    AddZeroCrossings(
        samples, sightAt, [level](const SkySight& s) { return HeightOver(level, s); }, crossings);
    for (const ZeroCrossing& c : crossings) {
      result.crossings.push_back({level, c.instant, c.rising});
    }
  }
  for (const SunTransitKind kind : {SunTransitKind::Upper, SunTransitKind::Lower}) {
    std::vector<Instant> passages;
    if (kind == SunTransitKind::Upper) {
      AddUpwardPassages(
          samples, sightAt, [](const SkySight& s) { return s.hourAngle; }, passages);
    } else {
      AddUpwardPassages(samples, sightAt, FromLowerMeridian, passages);
    }
    for (const Instant& t : passages) {
      const SkySight sight = observer.At(t);
      result.transits.push_back({kind, t, sight.altitude * ERFA_DR2D, AboveLevels(sight)});
    }
  }
  // An event that the search put on the window's end belongs to the next one.
  std::erase_if(result.crossings, [&](const SunCrossing& c) { return !(c.instant < to); });
  std::erase_if(result.transits, [&](const SunTransit& t) { return !(t.instant < to); });
  std::sort(result.crossings.begin(), result.crossings.end(),
            [](const SunCrossing& a, const SunCrossing& b) { return a.instant < b.instant; });
  std::sort(result.transits.begin(), result.transits.end(),
            [](const SunTransit& a, const SunTransit& b) { return a.instant < b.instant; });
  return result;
}

}  // namespace ephemeris::precise
