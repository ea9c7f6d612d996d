// The Moon's shadow runs along the line from the apparent Sun through the
// Moon (the apparent places: the light that falls on the Earth now). The
// Earth is the WGS84 ellipsoid, made a sphere by stretching the polar axis
// of the equator of date, where a line meets it by a quadratic. Whether a
// place sees the Sun wholly covered or a ring depends only on whether the
// umbra's cone still has width at its distance from the Moon.
#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "EclipseGeometry.h"
#include "Vectors.h"

namespace ephemeris::precise {

namespace {

using namespace vectors;

constexpr double kPolarStretch = 1 / (1 - kEarthFlattening);
// Places along the central line at which the kind is looked at: the cone's
// width at the ground changes smoothly from the ends to the middle.
constexpr int kCentralLineSamples = 24;
constexpr double kMetresPerKilometre = 1000;

Vector Stretched(const Vector& v) {
  return {{v.p[0], v.p[1], v.p[2] * kPolarStretch}};
}
Vector Unstretched(const Vector& v) {
  return {{v.p[0], v.p[1], v.p[2] / kPolarStretch}};
}

// The shadow's axis at one time: from the Moon's centre towards the Earth.
struct MoonShadow {
  Vector moon;
  Vector sun;
  Vector direction;  // unit
  double sunFromMoon;

  // The radius of the umbra (below zero: of the antumbra) and of the
  // penumbra this far from the Moon along the axis, km.
  double UmbraAt(double along) const {
    return kMoonUmbralRadiusKm - along * (kSunRadiusKm - kMoonUmbralRadiusKm) / sunFromMoon;
  }
  double PenumbraAt(double along) const {
    return kMoonRadiusKm + along * (kSunRadiusKm + kMoonRadiusKm) / sunFromMoon;
  }
  // The Earth's centre's distance from the axis, km.
  double Miss() const { return Length(Minus(moon, Times(Dot(moon, direction), direction))); }
};

MoonShadow MoonShadowAt(const EclipsePath& path, double days) {
  const Vector moon = path.MoonAt(days);
  const Vector sun = path.SunAt(days);
  const Vector sunToMoon = Minus(moon, sun);
  return {moon, sun, Unit(sunToMoon), Length(sunToMoon)};
}

// The axis's miss of the Earth's centre in equatorial radii, signed by the
// side of the equator's plane (of date) the nearest point lies on.
double GammaOf(const MoonShadow& shadow) {
  const Vector nearest =
      Minus(shadow.moon, Times(Dot(shadow.moon, shadow.direction), shadow.direction));
  return std::copysign(Length(nearest), nearest.p[2]) / kEarthEquatorialRadiusKm;
}

// Where the axis meets the ground (its nearer point), or none.
struct AxisOnGround {
  double discriminant;  // above zero when the axis meets the Earth
  double along;         // km from the Moon, when it does
};

AxisOnGround GroundOf(const MoonShadow& shadow) {
  const Vector m = Stretched(shadow.moon);
  const Vector d = Stretched(shadow.direction);
  const double a = Dot(d, d);
  const double b = 2 * Dot(m, d);
  const double c = Dot(m, m) - kEarthEquatorialRadiusKm * kEarthEquatorialRadiusKm;
  const double discriminant = b * b - 4 * a * c;
  return {discriminant, (-b - std::sqrt(std::fmax(discriminant, 0))) / (2 * a)};
}

// The point of the ground nearest an axis that misses the Earth.
Vector NearestGround(const MoonShadow& shadow) {
  const Vector m = Stretched(shadow.moon);
  const Vector d = Stretched(shadow.direction);
  const Vector nearest = Minus(m, Times(Dot(m, d) / Dot(d, d), d));
  return Unstretched(Times(kEarthEquatorialRadiusKm / Length(nearest), nearest));
}

// The kind along the central line between its two ends: sampled, as the
// cone's width at the ground is least at the ends and greatest near the
// middle.
SolarEclipseKind CentralKind(const EclipsePath& path, double greatest) {
  const double half = path.HalfSpanDays();
  const auto meets = [&](double days) { return GroundOf(MoonShadowAt(path, days)).discriminant; };
  const double begins = ContactDays(meets, greatest, -half);
  const double ends = ContactDays(meets, greatest, half);
  bool total = false;
  bool annular = false;
  for (int i = 0; i <= kCentralLineSamples + 1; ++i) {
    const double days =
        i > kCentralLineSamples ? greatest : begins + (ends - begins) * i / kCentralLineSamples;
    const MoonShadow shadow = MoonShadowAt(path, days);
    (shadow.UmbraAt(GroundOf(shadow).along) > 0 ? total : annular) = true;
  }
  return total && annular ? SolarEclipseKind::Hybrid
         : total          ? SolarEclipseKind::Total
                          : SolarEclipseKind::Annular;
}

// Geodetic degrees of a place on the equator of date at a time.
void PlaceOnEarth(const EclipsePath& path, double days, const Vector& place,
                  SolarEclipse& eclipse) {
  const double sidereal = path.SiderealAngleAt(days);
  const double c = std::cos(sidereal);
  const double s = std::sin(sidereal);
  double terrestrial[3] = {(c * place.p[0] + s * place.p[1]) * kMetresPerKilometre,
                           (-s * place.p[0] + c * place.p[1]) * kMetresPerKilometre,
                           place.p[2] * kMetresPerKilometre};
  double longitude = 0, latitude = 0, height = 0;
  eraGc2gd(ERFA_WGS84, terrestrial, &longitude, &latitude, &height);
  eclipse.latitude = latitude * ERFA_DR2D;
  eclipse.longitude = longitude * ERFA_DR2D;
}

}  // namespace

DiscsSeen DiscsFrom(const Vector& moon, const Vector& sun, const Vector& place) {
  const Vector towardsMoon = Minus(moon, place);
  const Vector towardsSun = Minus(sun, place);
  const double moonDistance = Length(towardsMoon);
  return {std::asin(kSunRadiusKm / Length(towardsSun)), std::asin(kMoonRadiusKm / moonDistance),
          std::asin(kMoonUmbralRadiusKm / moonDistance), AngleBetween(towardsMoon, towardsSun)};
}

double MagnitudeOf(const DiscsSeen& discs) {
  if (discs.separation <= std::fabs(discs.moon - discs.sun)) return discs.moonUmbral / discs.sun;
  return (discs.sun + discs.moon - discs.separation) / (2 * discs.sun);
}

quelin::Result<std::optional<SolarEclipse>> SolarEclipseOn(const EclipsePath& path) {
  const double half = path.HalfSpanDays();
  const auto missSquared = [&](double days) {
    const double miss = MoonShadowAt(path, days).Miss();
    return miss * miss;
  };
  const std::optional<double> greatest = LeastDays(missSquared, -half, half);
  if (!greatest) return std::optional<SolarEclipse>();
  const MoonShadow shadow = MoonShadowAt(path, *greatest);
  const AxisOnGround ground = GroundOf(shadow);

  SolarEclipse eclipse{SolarEclipseKind::Partial,
                       path.InstantAt(*greatest),
                       ground.discriminant > 0,
                       GammaOf(shadow),
                       0,
                       0,
                       0};
  Vector point{};
  if (eclipse.central) {
    point = Plus(shadow.moon, Times(ground.along, shadow.direction));
    eclipse.kind = CentralKind(path, *greatest);
  } else {
    point = NearestGround(shadow);
    const Vector fromMoon = Minus(point, shadow.moon);
    const double along = Dot(fromMoon, shadow.direction);
    const double offAxis = Length(Minus(fromMoon, Times(along, shadow.direction)));
    const double umbra = shadow.UmbraAt(along);
    if (offAxis < std::fabs(umbra)) {
      eclipse.kind = umbra > 0 ? SolarEclipseKind::Total : SolarEclipseKind::Annular;
    } else if (!(offAxis < shadow.PenumbraAt(along))) {
      return std::optional<SolarEclipse>();
    }
  }
  PlaceOnEarth(path, *greatest, point, eclipse);
  eclipse.magnitude = MagnitudeOf(DiscsFrom(shadow.moon, shadow.sun, point));
  return std::optional<SolarEclipse>(eclipse);
}

}  // namespace ephemeris::precise
