#include "MoonShadow.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "Vectors.h"

namespace ephemeris::precise {

namespace {

using namespace vectors;

constexpr double kPolarStretch = 1 / (1 - kEarthFlattening);
constexpr double kMetresPerKilometre = 1000;

Vector Stretched(const Vector& v) {
  return {{v.p[0], v.p[1], v.p[2] * kPolarStretch}};
}
Vector Unstretched(const Vector& v) {
  return {{v.p[0], v.p[1], v.p[2] / kPolarStretch}};
}

// A point turned about the Earth's axis by an angle, radians.
Vector TurnedBy(const Vector& v, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {{c * v.p[0] - s * v.p[1], s * v.p[0] + c * v.p[1], v.p[2]}};
}

}  // namespace

double MoonShadow::UmbraAt(double along) const {
  return kMoonUmbralRadiusKm -
         along * (kSunRadiusOfSolarEclipsesKm - kMoonUmbralRadiusKm) / sunFromMoon;
}

double MoonShadow::PenumbraAt(double along) const {
  return kMoonRadiusKm + along * (kSunRadiusOfSolarEclipsesKm + kMoonRadiusKm) / sunFromMoon;
}

double MoonShadow::Miss() const {
  return OffAxisOf(Vector{{0, 0, 0}});
}

double MoonShadow::AlongOf(const Vector& place) const {
  return Dot(Minus(place, moon), direction);
}

double MoonShadow::OffAxisOf(const Vector& place) const {
  const Vector fromMoon = Minus(place, moon);
  return Length(Minus(fromMoon, Times(Dot(fromMoon, direction), direction)));
}

MoonShadow MoonShadowAt(const EclipsePath& path, double days) {
  const Vector moon = path.MoonAt(days);
  const Vector sun = path.SunAt(days);
  const Vector sunToMoon = Minus(moon, sun);
  return {moon, sun, Unit(sunToMoon), Length(sunToMoon)};
}

double EdgeRadiusAt(const MoonShadow& shadow, ShadowEdge edge, double along) {
  return edge == ShadowEdge::Umbra ? std::fabs(shadow.UmbraAt(along)) : shadow.PenumbraAt(along);
}

LineOnGround WhereLineMeetsGround(const Vector& from, const Vector& direction) {
  const Vector m = Stretched(from);
  const Vector d = Stretched(direction);
  const double a = Dot(d, d);
  const double b = 2 * Dot(m, d);
  const double c = Dot(m, m) - kEarthEquatorialRadiusKm * kEarthEquatorialRadiusKm;
  const double discriminant = b * b - 4 * a * c;
  return {discriminant, (-b - std::sqrt(std::fmax(discriminant, 0))) / (2 * a)};
}

// The point of the ellipsoid right below a point, along the normal: the
// ellipsoid turns with the Earth about the path's z axis, so any time's
// axes serve.
Vector GroundBelow(const Vector& point) {
  double metres[3] = {point.p[0] * kMetresPerKilometre, point.p[1] * kMetresPerKilometre,
                      point.p[2] * kMetresPerKilometre};
  double longitude = 0, latitude = 0, height = 0;
  eraGc2gd(ERFA_WGS84, metres, &longitude, &latitude, &height);
  eraGd2gc(ERFA_WGS84, longitude, latitude, 0, metres);
  return {{metres[0] / kMetresPerKilometre, metres[1] / kMetresPerKilometre,
           metres[2] / kMetresPerKilometre}};
}

Vector GroundNearestLine(const Vector& from, const Vector& direction) {
  // The stretched sphere's nearest point is within a few km of the
  // ellipsoid's; from there, the ground below the line's nearest point
  // again and again, until the normal there passes through the line.
  constexpr int kRefinements = 8;
  const Vector m = Stretched(from);
  const Vector d = Stretched(direction);
  const Vector nearest = Minus(m, Times(Dot(m, d) / Dot(d, d), d));
  Vector ground = Unstretched(Times(kEarthEquatorialRadiusKm / Length(nearest), nearest));
  const Vector unit = Unit(direction);
  for (int i = 0; i < kRefinements; ++i) {
    const Vector onLine = Plus(from, Times(Dot(Minus(ground, from), unit), unit));
    ground = GroundBelow(onLine);
  }
  return ground;
}

Vector PlaceOnPathAxes(const EclipsePath& path, double days, const GroundPlace& place,
                       double heightMetres) {
  double terrestrial[3] = {};  // metres
  eraGd2gc(ERFA_WGS84, place.longitude * ERFA_DD2R, place.latitude * ERFA_DD2R, heightMetres,
           terrestrial);
  const Vector km{{terrestrial[0] / kMetresPerKilometre, terrestrial[1] / kMetresPerKilometre,
                   terrestrial[2] / kMetresPerKilometre}};
  return TurnedBy(km, path.SiderealAngleAt(days));
}

GroundPlace GroundPlaceOf(const EclipsePath& path, double days, const Vector& point) {
  const Vector turned = TurnedBy(point, -path.SiderealAngleAt(days));
  double terrestrial[3] = {turned.p[0] * kMetresPerKilometre, turned.p[1] * kMetresPerKilometre,
                           turned.p[2] * kMetresPerKilometre};
  double longitude = 0, latitude = 0, height = 0;
  eraGc2gd(ERFA_WGS84, terrestrial, &longitude, &latitude, &height);
  return {latitude * ERFA_DR2D, longitude * ERFA_DR2D};
}

Vector TurnedWithEarth(const EclipsePath& path, const Vector& point, double fromDays,
                       double toDays) {
  return TurnedBy(point, path.SiderealAngleAt(toDays) - path.SiderealAngleAt(fromDays));
}

}  // namespace ephemeris::precise
