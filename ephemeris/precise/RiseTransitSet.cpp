// Rise, upper transit and set of the Moon for a place: the limb's height over
// the horizon and the hour angle, both seen from the place, sampled through
// the window and narrowed down by the root search where they cross zero.
#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ErfaUnits.h"
#include "MoonEvents.h"
#include "SkyObserver.h"
#include "SkyPath.h"
#include "Units.h"
#include "ZeroCrossings.h"

namespace ephemeris::precise {

namespace {

constexpr double kLongestWindow = 3;  // days; the longest civil day on record had 48 hours
constexpr double kSampleStep = 20.0 / quelin::kMinutesPerDay;     // days: 20 minutes
constexpr double kMoonRadius = kMoonMeanRadiusMetres / ERFA_DAU;  // au

// Bennett's refraction at an apparent altitude h in degrees, arc minutes:
// cot(h + kBennettBend / (h + kBennettShift)) (Meeus, Astronomical
// Algorithms, 16.3). It gives 34.5' at the horizon; the rises and sets take
// the almanacs' 34', so the formula is scaled to that.
constexpr double kBennettBend = 7.31;  // square degrees
constexpr double kBennettShift = 4.4;  // degrees

double BennettArcmin(double apparentDegrees) {
  return 1 /
         std::tan((apparentDegrees + kBennettBend / (apparentDegrees + kBennettShift)) * ERFA_DD2R);
}

// The geometric height of the horizon's apparent altitude, radians: the
// altitude less its refraction.
double GeometricHorizon(double horizonDegrees) {
  const double refraction =
      kHorizonRefractionArcmin * BennettArcmin(horizonDegrees) / BennettArcmin(0);  // arc minutes
  return (horizonDegrees - refraction / quelin::kArcminutesPerDegree) * ERFA_DD2R;
}

// Height of the upper limb over the horizon as refraction lifts it: zero
// when the limb touches the apparent horizon, radians.
double LimbHeight(const SkySight& sight, double geometricHorizon) {
  return sight.altitude + std::asin(kMoonRadius / sight.distance) - geometricHorizon;
}

}  // namespace

quelin::Result<MoonOverHorizon> FindMoonOverHorizon(const GroundPlace& place, const Instant& from,
                                                    const Instant& to, double horizonDegrees) {
  const double span = DaysBetween(from, to);
  if (!(span >= 0 && span <= kLongestWindow) ||
      !(std::fabs(place.latitude) <= kLatitudeLimitDegrees) || !std::isfinite(place.longitude) ||
      !(horizonDegrees >= kLowestHorizonDegrees && horizonDegrees <= kHighestHorizonDegrees)) {
    return quelin::Fail(kBadWindowMessage);
  }
  const SkyPath path = SkyPath::OfMoon(from, to);
  const SkyObserver observer(place, path);
  const auto sightAt = [&](const Instant& instant) { return observer.At(instant); };
  const double horizon = GeometricHorizon(horizonDegrees);
  const auto limbHeight = [horizon](const SkySight& sight) { return LimbHeight(sight, horizon); };
  const auto samples = SampleWindow(sightAt, from, to, kSampleStep);

  MoonOverHorizon result;
  result.upAtStart = limbHeight(samples.front().sight) >= 0;
  std::vector<ZeroCrossing> crossings;
  AddZeroCrossings(samples, sightAt, limbHeight, crossings);
  std::vector<Instant> transits;
  AddUpwardPassages(
      samples, sightAt, [](const SkySight& s) { return s.hourAngle; }, transits);

  std::vector<HorizonEvent>& events = result.events;
  for (const ZeroCrossing& c : crossings) {
    events.push_back(
        {c.rising ? HorizonEventKind::Rise : HorizonEventKind::Set, c.instant, c.rising});
  }
  for (const Instant& t : transits) {
    events.push_back({HorizonEventKind::Transit, t, limbHeight(observer.At(t)) >= 0});
  }
  // An event that the search put on the window's end belongs to the next one.
  std::erase_if(events, [&](const HorizonEvent& e) { return !(e.instant < to); });
  std::sort(events.begin(), events.end(),
            [](const HorizonEvent& a, const HorizonEvent& b) { return a.instant < b.instant; });
  return result;
}

}  // namespace ephemeris::precise
