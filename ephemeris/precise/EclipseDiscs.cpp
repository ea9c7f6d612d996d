// The Sun's and the Moon's discs as a place sees them, and the figures the
// eclipse canons give of them.
#include <cmath>
#include <numbers>

#include "EclipseGeometry.h"
#include "Vectors.h"

namespace ephemeris::precise {

using namespace vectors;

DiscsSeen DiscsFrom(const Vector& moon, const Vector& sun, const Vector& place) {
  const Vector towardsMoon = Minus(moon, place);
  const Vector towardsSun = Minus(sun, place);
  const double moonDistance = Length(towardsMoon);
  return {std::asin(kSunRadiusOfSolarEclipsesKm / Length(towardsSun)),
          std::asin(kMoonRadiusKm / moonDistance), std::asin(kMoonUmbralRadiusKm / moonDistance),
          AngleBetween(towardsMoon, towardsSun)};
}

// In the shadows' radii at the place, L1 is the Sun's radius and the
// Moon's (to its mean limb) and L2 the Sun's less the Moon's (to the valleys
// of its limb), and m the discs' centres apart.
double CoveredFractionOf(const DiscsSeen& discs) {
  return (discs.sun + discs.moon - discs.separation) /
         (2 * discs.sun + discs.moon - discs.moonUmbral);
}

double DiameterRatioOf(const DiscsSeen& discs) {
  return discs.moonUmbral / discs.sun;
}

double ObscurationOf(const DiscsSeen& discs) {
  const double sun = discs.sun;
  const double moon = discs.moonUmbral;
  const double apart = discs.separation;
  if (!(apart < sun + moon)) return 0;
  if (apart <= std::fabs(sun - moon)) return moon >= sun ? 1 : (moon * moon) / (sun * sun);
  // The lens where the two discs overlap: a segment of each.
  const double moonAngle =
      std::acos((apart * apart + moon * moon - sun * sun) / (2 * apart * moon));
  const double sunAngle = std::acos((apart * apart + sun * sun - moon * moon) / (2 * apart * sun));
  const double kite = std::sqrt((-apart + moon + sun) * (apart + moon - sun) *
                                (apart - moon + sun) * (apart + moon + sun)) /
                      2;
  const double lens = moon * moon * moonAngle + sun * sun * sunAngle - kite;
  return lens / (std::numbers::pi * sun * sun);
}

}  // namespace ephemeris::precise
