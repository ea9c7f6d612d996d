// Whether a place sees the Sun wholly covered or a ring depends only on
// whether the umbra's cone still has width at its distance from the Moon.
#include <cmath>

#include "EclipseGeometry.h"
#include "MoonShadow.h"
#include "Vectors.h"

namespace ephemeris::precise {

namespace {

using namespace vectors;

// Places along the central line at which the kind is looked at: the cone's
// width at the ground changes smoothly from the ends to the middle.
constexpr int kCentralLineSamples = 24;

// The axis's miss of the Earth's centre in equatorial radii, signed by the
// side of the equator's plane (of date) the nearest point lies on.
double GammaOf(const MoonShadow& shadow) {
  const Vector nearest =
      Minus(shadow.moon, Times(Dot(shadow.moon, shadow.direction), shadow.direction));
  return std::copysign(Length(nearest), nearest.p[2]) / kEarthEquatorialRadiusKm;
}

LineOnGround AxisOnGround(const MoonShadow& shadow) {
  return WhereLineMeetsGround(shadow.moon, shadow.direction);
}

// The kind along the central line between its two ends: sampled, as the
// cone's width at the ground is least at the ends and greatest near the
// middle.
SolarEclipseKind CentralKind(const EclipsePath& path, double greatest) {
  const CentralSpan span = CentralSpanOf(path, greatest);
  bool total = false;
  bool annular = false;
  for (int i = 0; i <= kCentralLineSamples + 1; ++i) {
    const double days = i > kCentralLineSamples
                            ? greatest
                            : span.begins + (span.ends - span.begins) * i / kCentralLineSamples;
    const MoonShadow shadow = MoonShadowAt(path, days);
    (shadow.UmbraAt(AxisOnGround(shadow).along) > 0 ? total : annular) = true;
  }
  return total && annular ? SolarEclipseKind::Hybrid
         : total          ? SolarEclipseKind::Total
                          : SolarEclipseKind::Annular;
}

}  // namespace

CentralSpan CentralSpanOf(const EclipsePath& path, double greatest) {
  const double half = path.HalfSpanDays();
  const auto meets = [&](double days) {
    return AxisOnGround(MoonShadowAt(path, days)).discriminant;
  };
  return {ContactDays(meets, greatest, -half), ContactDays(meets, greatest, half)};
}

std::optional<Vector> CentralPointAt(const EclipsePath& path, double days) {
  const MoonShadow shadow = MoonShadowAt(path, days);
  const LineOnGround ground = AxisOnGround(shadow);
  if (!(ground.discriminant > 0)) return std::nullopt;
  return Plus(shadow.moon, Times(ground.along, shadow.direction));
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

  const std::optional<Vector> central = CentralPointAt(path, *greatest);
  SolarEclipse eclipse{.kind = SolarEclipseKind::Partial,
                       .greatest = path.InstantAt(*greatest),
                       .central = central.has_value(),
                       .gamma = GammaOf(shadow)};
  Vector point{};
  if (central) {
    point = *central;
    eclipse.kind = CentralKind(path, *greatest);
  } else {
    point = GroundNearestLine(shadow.moon, shadow.direction);
    const double along = shadow.AlongOf(point);
    const double offAxis = shadow.OffAxisOf(point);
    const double umbra = shadow.UmbraAt(along);
    if (offAxis < std::fabs(umbra)) {
      eclipse.kind = umbra > 0 ? SolarEclipseKind::Total : SolarEclipseKind::Annular;
    } else if (!(offAxis < shadow.PenumbraAt(along))) {
      return std::optional<SolarEclipse>();
    }
  }
  const GroundPlace place = GroundPlaceOf(path, *greatest, point);
  eclipse.latitude = place.latitude;
  eclipse.longitude = place.longitude;
  const DiscsSeen discs = DiscsFrom(shadow.moon, shadow.sun, point);
  // A central eclipse's magnitude is the ratio of the discs on the axis; an
  // eclipse whose axis misses the Earth has the magnitude of the point
  // nearest it, however much of the umbra reaches the ground there.
  eclipse.magnitude = central ? DiameterRatioOf(discs) : CoveredFractionOf(discs);
  eclipse.obscuration = ObscurationOf(discs);
  return std::optional<SolarEclipse>(eclipse);
}

}  // namespace ephemeris::precise
