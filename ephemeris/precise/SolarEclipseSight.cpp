// A solar eclipse seen from a place: the Sun and the Moon are fitted again
// over the hours around greatest eclipse, and the place turns with the
// Earth beneath them. The local contacts are the instants the two discs
// touch, outside (C1, C4) and inside (C2, C3); the Moon's limb at its
// valleys decides totality, as for the umbra.
#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "EclipseGeometry.h"
#include "ErfaUnits.h"
#include "MoonShadow.h"
#include "MoonSight.h"
#include "Vectors.h"

namespace ephemeris::precise {

namespace {

using namespace vectors;

constexpr double kHalfSpanDays = 0.3;     // the path: hours either side of greatest eclipse
constexpr double kLocalSearchDays = 0.2;  // the local eclipse lies within this of it
constexpr double kLatitudeLimit = 90;     // degrees
constexpr double kFullCircleDegrees = 360;

class Observer {
 public:
  Observer(const GroundPlace& place, double heightMetres, const EclipsePath& path)
      : path_(path),
        place_(place),
        heightMetres_(heightMetres),
        longitude_(place.longitude * ERFA_DD2R),
        latitude_(place.latitude * ERFA_DD2R) {}

  Vector PlaceAt(double days) const { return PlaceOnPathAxes(path_, days, place_, heightMetres_); }
  DiscsSeen DiscsAt(double days) const {
    return DiscsFrom(path_.MoonAt(days), path_.SunAt(days), PlaceAt(days));
  }

  // The Sun's centre: its altitude without refraction and its azimuth,
  // radians, over the horizon of the ellipsoid's normal.
  struct SunPlace {
    double altitude;
    double azimuth;
    double radius;  // of its disc
  };
  SunPlace SunAt(double days) const {
    const Vector towardsSun = Minus(path_.SunAt(days), PlaceAt(days));
    const Vector direction = Unit(towardsSun);
    const double local = path_.SiderealAngleAt(days) + longitude_;
    const double sinLatitude = std::sin(latitude_);
    const double cosLatitude = std::cos(latitude_);
    const Vector zenith{
        {cosLatitude * std::cos(local), cosLatitude * std::sin(local), sinLatitude}};
    const Vector north{
        {-sinLatitude * std::cos(local), -sinLatitude * std::sin(local), cosLatitude}};
    const Vector east{{-std::sin(local), std::cos(local), 0}};
    return {std::asin(Dot(zenith, direction)),
            std::atan2(Dot(east, direction), Dot(north, direction)),
            std::asin(kSunRadiusOfSolarEclipsesKm / Length(towardsSun))};
  }

  // The Sun's upper limb over the horizon, with refraction.
  bool SunUpAt(double days) const {
    const SunPlace sun = SunAt(days);
    return sun.altitude + sun.radius + kHorizonRefraction >= 0;
  }

 private:
  const EclipsePath& path_;
  GroundPlace place_;
  double heightMetres_;
  double longitude_;
  double latitude_;
};

}  // namespace

SolarEclipseSight SightOnPath(const EclipsePath& path, const GroundPlace& place,
                              double heightMetres) {
  const double half = path.HalfSpanDays();
  const double search = std::fmin(kLocalSearchDays, half);
  const Observer observer(place, heightMetres, path);
  SolarEclipseSight sight;
  const std::optional<double> nearest =
      LeastDays([&](double days) { return observer.DiscsAt(days).separation; }, -search, search);
  if (!nearest) return sight;
  const DiscsSeen atNearest = observer.DiscsAt(*nearest);
  if (!(atNearest.separation < atNearest.sun + atNearest.moon)) return sight;

  sight.eclipsed = true;
  sight.greatest = path.InstantAt(*nearest);
  sight.magnitude = CoveredFractionOf(atNearest);
  sight.obscuration = ObscurationOf(atNearest);
  sight.sunUpAtGreatest = observer.SunUpAt(*nearest);
  const Observer::SunPlace sun = observer.SunAt(*nearest);
  sight.sunAltitude = ApparentAltitude(sun.altitude * ERFA_DR2D);
  sight.sunAzimuth = std::fmod(sun.azimuth * ERFA_DR2D + kFullCircleDegrees, kFullCircleDegrees);
  const auto setContacts = [&](SolarContact before, SolarContact after, auto touching) {
    const auto apart = [&](double days) { return touching(observer.DiscsAt(days)); };
    const std::size_t first = static_cast<std::size_t>(before);
    const std::size_t last = static_cast<std::size_t>(after);
    const double begins = ContactDays(apart, *nearest, -half);
    const double ends = ContactDays(apart, *nearest, half);
    sight.contacts[first] = path.InstantAt(begins);
    sight.contacts[last] = path.InstantAt(ends);
    sight.sunUpAtContacts[first] = observer.SunUpAt(begins);
    sight.sunUpAtContacts[last] = observer.SunUpAt(ends);
    return ends - begins;
  };
  setContacts(SolarContact::C1, SolarContact::C4,
              [](const DiscsSeen& d) { return d.separation - (d.sun + d.moon); });
  if (atNearest.separation < std::fabs(atNearest.moonUmbral - atNearest.sun)) {
    sight.kind =
        atNearest.moonUmbral > atNearest.sun ? SolarEclipseKind::Total : SolarEclipseKind::Annular;
    const double days = setContacts(SolarContact::C2, SolarContact::C3, [](const DiscsSeen& d) {
      return d.separation - std::fabs(d.moonUmbral - d.sun);
    });
    sight.durationSeconds = days * quelin::kSecondsPerDay;
  }
  return sight;
}

quelin::Result<SolarEclipseSight> SeeSolarEclipse(const GroundPlace& place,
                                                  const SolarEclipse& eclipse,
                                                  double heightMetres) {
  if (!(std::fabs(place.latitude) <= kLatitudeLimit) || !std::isfinite(place.longitude) ||
      !std::isfinite(heightMetres)) {
    return quelin::Fail(kBadWindowMessage);
  }
  return SightOnPath(EclipsePath::Fit(eclipse.greatest, kHalfSpanDays), place, heightMetres);
}

}  // namespace ephemeris::precise
