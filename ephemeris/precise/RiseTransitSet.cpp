// Rise, upper transit and set of the Moon for a place: the limb's height over
// the horizon and the hour angle, both seen from the place, sampled through
// the window; each change of sign is then narrowed by the root search.
#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ErfaUnits.h"
#include "MoonEvents.h"
#include "MoonPath.h"
#include "RootSearch.h"
#include "Units.h"

namespace ephemeris::precise {

namespace {

constexpr double kLongestWindow = 3;  // days; the longest civil day on record had 48 hours
constexpr double kSampleStep = 20.0 / quelin::kMinutesPerDay;  // days: 20 minutes
constexpr Seconds kEventTolerance{0.01};
constexpr double kSeaLevel = 0;  // metres above the ellipsoid

constexpr double kMoonRadius = kMoonMeanRadiusMetres / ERFA_DAU;  // au

// What the place sees of the Moon at one instant.
struct Sight {
  // Height of the upper limb over the horizon as refraction lifts it: zero
  // when the limb touches the apparent horizon, radians.
  double limbHeight = 0;
  double hourAngle = 0;  // radians, -pi to pi, west positive
};

class Observer {
 public:
  Observer(const GroundPlace& place, const MoonPath& path)
      : latitude_(place.latitude * ERFA_DD2R),
        longitude_(place.longitude * ERFA_DD2R),
        path_(path) {
    // The place on the meridian plane, x towards the equator, z north.
    double position[3];
    eraGd2gc(ERFA_WGS84, 0, latitude_, kSeaLevel, position);
    towardsEquator_ = position[0] / ERFA_DAU;
    towardsNorth_ = position[2] / ERFA_DAU;
  }

  Sight At(const Instant& instant) const {
    const Vector moon = path_.MoonAt(instant);
    // Into the place's meridian frame: x on the meridian, y towards the east.
    const double localSidereal = path_.SiderealAngleAt(instant) + longitude_;
    const double c = std::cos(localSidereal);
    const double s = std::sin(localSidereal);
    const double x = c * moon.p[0] + s * moon.p[1] - towardsEquator_;
    const double y = -s * moon.p[0] + c * moon.p[1];
    const double z = moon.p[2] - towardsNorth_;
    const double distance = std::sqrt(x * x + y * y + z * z);
    const double upward = (x * std::cos(latitude_) + z * std::sin(latitude_)) / distance;
    const double altitude = std::asin(std::clamp(upward, -1.0, 1.0));
    const double semidiameter = std::asin(kMoonRadius / distance);
    return Sight{altitude + semidiameter + kHorizonRefraction, std::atan2(-y, x)};
  }

 private:
  double latitude_;
  double longitude_;
  const MoonPath& path_;
  double towardsEquator_ = 0;
  double towardsNorth_ = 0;
};

struct Sample {
  Instant instant;
  Sight sight;
};

// The crossing of zero by part of the sight between a and b, where it has
// opposite signs; the ends' values as the samples had them.
template <typename Part>
Instant Crossing(const Observer& observer, Part part, const Instant& a, double valueA,
                 const Instant& b, double valueB) {
  const auto partAt = [&](const Instant& instant) { return part(observer.At(instant)); };
  const std::optional<Instant> root =
      FindRootInstant(partAt, {a, valueA}, {b, valueB}, kEventTolerance);
  return root.value_or(a);  // the signs differ: always found
}

double LimbHeight(const Sight& sight) {
  return sight.limbHeight;
}
double HourAngle(const Sight& sight) {
  return sight.hourAngle;
}

void AddHorizonCrossing(const Observer& observer, const Instant& a, double heightA,
                        const Instant& b, double heightB, std::vector<HorizonEvent>& events) {
  const bool aBelow = heightA < 0;
  const Instant instant = Crossing(observer, LimbHeight, a, heightA, b, heightB);
  events.push_back({aBelow ? HorizonEventKind::Rise : HorizonEventKind::Set, instant, aBelow});
}

// A limb that comes up to the horizon and goes back between two samples
// shows only as the samples' highest (or lowest) point: the vertex of the
// parabola through it and its neighbours tells whether it crossed.
void AddGrazes(const Observer& observer, const std::vector<Sample>& samples,
               std::vector<HorizonEvent>& events) {
  for (std::size_t k = 1; k + 1 < samples.size(); ++k) {
    const double before = samples[k - 1].sight.limbHeight;
    const double here = samples[k].sight.limbHeight;
    const double after = samples[k + 1].sight.limbHeight;
    const bool below = here < 0;
    if ((before < 0) != below || (after < 0) != below) continue;
    const bool peak = here >= before && here >= after;
    const bool trough = here <= before && here <= after;
    if (!(below ? peak : trough)) continue;
    const double curvature = before - 2 * here + after;
    if (curvature == 0) continue;
    const double step = DaysBetween(samples[k - 1].instant, samples[k].instant);
    const Instant vertex =
        std::clamp(samples[k].instant.PlusDays(step * (before - after) / (2 * curvature)),
                   samples[k - 1].instant, samples[k + 1].instant);
    const double atVertex = observer.At(vertex).limbHeight;
    if ((atVertex < 0) == below) continue;
    AddHorizonCrossing(observer, samples[k - 1].instant, before, vertex, atVertex, events);
    AddHorizonCrossing(observer, vertex, atVertex, samples[k + 1].instant, after, events);
  }
}

}  // namespace

quelin::Result<MoonOverHorizon> FindMoonOverHorizon(const GroundPlace& place, const Instant& from,
                                                    const Instant& to) {
  const double latitude = place.latitude * ERFA_DD2R;
  const double span = DaysBetween(from, to);
  if (!(span >= 0 && span <= kLongestWindow) ||
      !(std::fabs(latitude) <= kLatitudeLimitDegrees * ERFA_DD2R) ||
      !std::isfinite(place.longitude)) {
    return quelin::Fail(kBadWindowMessage);
  }
  const MoonPath path = MoonPath::Fit(from, to);
  const Observer observer(place, path);

  const int steps = std::max(1, static_cast<int>(std::ceil(span / kSampleStep)));
  std::vector<Sample> samples;
  samples.reserve(steps + 1);
  for (int i = 0; i <= steps; ++i) {
    const Instant instant = i == steps ? to : from.PlusDays(span * i / steps);
    samples.push_back({instant, observer.At(instant)});
  }

  MoonOverHorizon result;
  result.upAtStart = samples.front().sight.limbHeight >= 0;
  std::vector<HorizonEvent>& events = result.events;
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    const Sample& a = samples[i];
    const Sample& b = samples[i + 1];
    const bool aBelow = a.sight.limbHeight < 0;
    if (aBelow != (b.sight.limbHeight < 0)) {
      AddHorizonCrossing(observer, a.instant, a.sight.limbHeight, b.instant, b.sight.limbHeight,
                         events);
    }
    // The hour angle passes zero going west; its jump from pi to -pi is the
    // lower transit.
    if (a.sight.hourAngle < 0 && b.sight.hourAngle >= 0 &&
        b.sight.hourAngle - a.sight.hourAngle < ERFA_DPI) {
      const Instant instant =
          Crossing(observer, HourAngle, a.instant, a.sight.hourAngle, b.instant, b.sight.hourAngle);
      events.push_back({HorizonEventKind::Transit, instant, observer.At(instant).limbHeight >= 0});
    }
  }
  AddGrazes(observer, samples, events);
  // An event that the search put on the window's end belongs to the next one.
  std::erase_if(events, [&](const HorizonEvent& e) { return !(e.instant < to); });
  std::sort(events.begin(), events.end(),
            [](const HorizonEvent& a, const HorizonEvent& b) { return a.instant < b.instant; });
  return result;
}

}  // namespace ephemeris::precise
