// The Earth's shadow is measured in the plane through the Moon's centre
// across the shadow's axis, whose direction is away from the apparent Sun:
// the shadow seen at the Moon is cast by the light that reaches the Earth's
// neighbourhood now. Both cones are bounded by the lines that touch the Sun
// and the Earth, so their radii follow from the two radii and how far the
// Moon stands behind the Earth along the axis.
#include <array>

#include "EclipseGeometry.h"
#include "Vectors.h"

namespace ephemeris::precise {

namespace {

using namespace vectors;

constexpr const char* kLongerThanPathMessage = "a lunar eclipse outlasted its search window";

struct EarthShadowAtMoon {
  double offset;    // km from the axis to the Moon's centre
  double umbra;     // the umbra's radius there, km
  double penumbra;  // the penumbra's
};

EarthShadowAtMoon EarthShadowAt(const EclipsePath& path, double days, double earthRadius) {
  const Vector moon = path.MoonAt(days);
  const Vector sun = path.SunAt(days);
  const double sunDistance = Length(sun);
  const Vector axis = Times(-1 / sunDistance, sun);
  const double behind = Dot(moon, axis);  // km beyond the Earth's centre
  const double offset = Length(Minus(moon, Times(behind, axis)));
  const double fraction = behind / sunDistance;
  return {offset, earthRadius - fraction * (kSunRadiusKm - earthRadius),
          earthRadius + fraction * (kSunRadiusKm + earthRadius)};
}

// Each circle the Moon's limb crosses: its contacts before and after
// greatest eclipse, and the distance of the Moon's centre from the axis at
// which the limb touches it.
struct ContactCircle {
  LunarContact before;
  LunarContact after;
  double (*radius)(const EarthShadowAtMoon&);
};

constexpr std::array<ContactCircle, 3> kContactCircles{{
    {LunarContact::P1, LunarContact::P4,
     [](const EarthShadowAtMoon& s) { return s.penumbra + kMoonRadiusKm; }},
    {LunarContact::U1, LunarContact::U4,
     [](const EarthShadowAtMoon& s) { return s.umbra + kMoonRadiusKm; }},
    {LunarContact::U2, LunarContact::U3,
     [](const EarthShadowAtMoon& s) { return s.umbra - kMoonRadiusKm; }},
}};

// Diameters of the Moon inside a circle of this radius.
double MagnitudeIn(double radius, double offset) {
  return (radius + kMoonRadiusKm - offset) / (2 * kMoonRadiusKm);
}

}  // namespace

quelin::Result<std::optional<LunarEclipse>> LunarEclipseOn(const EclipsePath& path,
                                                           const EarthShadowRule& rule) {
  const double half = path.HalfSpanDays();
  const auto shadowAt = [&](double days) { return EarthShadowAt(path, days, rule.radiusKm); };
  const auto offsetSquared = [&](double days) {
    const double offset = shadowAt(days).offset;
    return offset * offset;
  };
  const std::optional<double> greatest = LeastDays(offsetSquared, -half, half);
  if (!greatest) return std::optional<LunarEclipse>();
  const EarthShadowAtMoon atGreatest = shadowAt(*greatest);
  const double penumbral = MagnitudeIn(atGreatest.penumbra, atGreatest.offset);
  if (!(penumbral > 0)) return std::optional<LunarEclipse>();
  const double umbral = MagnitudeIn(atGreatest.umbra, atGreatest.offset);

  LunarEclipse eclipse{umbral >= 1  ? LunarEclipseKind::Total
                       : umbral > 0 ? LunarEclipseKind::Partial
                                    : LunarEclipseKind::Penumbral,
                       path.InstantAt(*greatest),
                       penumbral,
                       umbral,
                       {}};
  for (const ContactCircle& circle : kContactCircles) {
    // Outside the circle is above zero.
    const auto outside = [&](double days) {
      const EarthShadowAtMoon shadow = shadowAt(days);
      return shadow.offset - circle.radius(shadow);
    };
    if (outside(*greatest) > 0) continue;
    if (!(outside(-half) > 0 && outside(half) > 0)) return quelin::Fail(kLongerThanPathMessage);
    eclipse.contacts[static_cast<std::size_t>(circle.before)] =
        path.InstantAt(ContactDays(outside, *greatest, -half));
    eclipse.contacts[static_cast<std::size_t>(circle.after)] =
        path.InstantAt(ContactDays(outside, *greatest, half));
  }
  return std::optional<LunarEclipse>(eclipse);
}

}  // namespace ephemeris::precise
