// A solar eclipse seen from a place at sea level: the Sun and the Moon are
// fitted again over the hours around greatest eclipse, and the place turns
// with the Earth beneath them. The local contacts are the instants the two
// discs touch, outside (C1, C4) and inside (C2, C3); the Moon's limb at its
// valleys decides totality, as for the umbra.
#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "EclipseGeometry.h"
#include "ErfaUnits.h"
#include "Vectors.h"

namespace ephemeris::precise {

namespace {

using namespace vectors;

constexpr double kHalfSpanDays = 0.3;     // the path: hours either side of greatest eclipse
constexpr double kLocalSearchDays = 0.2;  // the local eclipse lies within this of it
constexpr double kSeaLevel = 0;           // metres above the ellipsoid
constexpr double kKilometresPerMetre = 1e-3;

class Observer {
 public:
  Observer(const GroundPlace& place, const EclipsePath& path) : path_(path) {
    eraGd2gc(ERFA_WGS84, place.longitude * ERFA_DD2R, place.latitude * ERFA_DD2R, kSeaLevel,
             terrestrial_);
    longitude_ = place.longitude * ERFA_DD2R;
    latitude_ = place.latitude * ERFA_DD2R;
  }

  // The place on the path's axes, km, and the discs it sees.
  Vector PlaceAt(double days) const {
    const double sidereal = path_.SiderealAngleAt(days);
    const double c = std::cos(sidereal);
    const double s = std::sin(sidereal);
    return Times(kKilometresPerMetre,
                 Vector{{c * terrestrial_[0] - s * terrestrial_[1],
                         s * terrestrial_[0] + c * terrestrial_[1], terrestrial_[2]}});
  }
  DiscsSeen DiscsAt(double days) const {
    return DiscsFrom(path_.MoonAt(days), path_.SunAt(days), PlaceAt(days));
  }

  // The Sun's upper limb over the horizon, with refraction.
  bool SunUpAt(double days) const {
    const Vector place = PlaceAt(days);
    const Vector towardsSun = Minus(path_.SunAt(days), place);
    const double local = path_.SiderealAngleAt(days) + longitude_;
    const Vector zenith{{std::cos(latitude_) * std::cos(local),
                         std::cos(latitude_) * std::sin(local), std::sin(latitude_)}};
    const double altitude = std::asin(Dot(zenith, Unit(towardsSun)));
    return altitude + std::asin(kSunRadiusKm / Length(towardsSun)) + kHorizonRefraction >= 0;
  }

 private:
  const EclipsePath& path_;
  double terrestrial_[3] = {};  // metres
  double longitude_ = 0;
  double latitude_ = 0;
};

}  // namespace

quelin::Result<SolarEclipseSight> SeeSolarEclipse(const GroundPlace& place,
                                                  const SolarEclipse& eclipse) {
  if (!(std::fabs(place.latitude) <= kLatitudeLimitDegrees) || !std::isfinite(place.longitude)) {
    return quelin::Fail(kBadWindowMessage);
  }
  const quelin::Result<EclipsePath> path = EclipsePath::Fit(eclipse.greatest, kHalfSpanDays);
  if (!path) return path.error();
  const Observer observer(place, *path);
  SolarEclipseSight sight;
  const std::optional<double> nearest =
      LeastDays([&](double days) { return observer.DiscsAt(days).separation; }, -kLocalSearchDays,
                kLocalSearchDays);
  if (!nearest) return sight;
  const DiscsSeen atNearest = observer.DiscsAt(*nearest);
  if (!(atNearest.separation < atNearest.sun + atNearest.moon)) return sight;

  sight.eclipsed = true;
  sight.greatest = path->InstantAt(*nearest);
  sight.magnitude = MagnitudeOf(atNearest);
  sight.sunUpAtGreatest = observer.SunUpAt(*nearest);
  const auto setContacts = [&](SolarContact before, SolarContact after, auto touching) {
    const auto apart = [&](double days) { return touching(observer.DiscsAt(days)); };
    const std::size_t first = static_cast<std::size_t>(before);
    const std::size_t last = static_cast<std::size_t>(after);
    const double begins = ContactDays(apart, *nearest, -kHalfSpanDays);
    const double ends = ContactDays(apart, *nearest, kHalfSpanDays);
    sight.contacts[first] = path->InstantAt(begins);
    sight.contacts[last] = path->InstantAt(ends);
    sight.sunUpAtContacts[first] = observer.SunUpAt(begins);
    sight.sunUpAtContacts[last] = observer.SunUpAt(ends);
  };
  setContacts(SolarContact::C1, SolarContact::C4,
              [](const DiscsSeen& d) { return d.separation - (d.sun + d.moon); });
  if (atNearest.separation < std::fabs(atNearest.moonUmbral - atNearest.sun)) {
    sight.kind =
        atNearest.moonUmbral > atNearest.sun ? SolarEclipseKind::Total : SolarEclipseKind::Annular;
    setContacts(SolarContact::C2, SolarContact::C3,
                [](const DiscsSeen& d) { return d.separation - std::fabs(d.moonUmbral - d.sun); });
  }
  return sight;
}

}  // namespace ephemeris::precise
