// The shadows of one eclipse on its fitted path: the Earth's shadow where
// the Moon crosses it, the Moon's where it falls towards the Earth, and how
// each eclipse is made from them. Times are days from the path's middle.
#pragma once

#include <optional>

#include "EclipsePath.h"
#include "Eclipses.h"
#include "RootSearch.h"

namespace ephemeris::precise {

// The radii of the bodies, km.
inline constexpr double kSunRadiusKm = 695700;  // IAU 2015 nominal
inline constexpr double kMoonRadiusKm =
    kMoonMeanRadiusMetres / 1000;  // the limb against the penumbra
// The Moon's limb at its valleys, where the last sunlight passes: the edge
// of the umbra and antumbra (0.272281 Earth radii, as the NASA canons take it).
inline constexpr double kMoonUmbralRadiusKm = 0.272281 * kEarthEquatorialRadiusKm;
inline constexpr double kEarthFlattening = 1 / 298.257223563;  // WGS84

// The eclipse of the Moon, if any, whose greatest instant lies on the path.
quelin::Result<std::optional<LunarEclipse>> LunarEclipseOn(const EclipsePath& path,
                                                           const EarthShadowRule& rule);

// The eclipse of the Sun, if any, whose greatest instant lies on the path.
quelin::Result<std::optional<SolarEclipse>> SolarEclipseOn(const EclipsePath& path);

// The Sun's and the Moon's discs seen from a place, radians: their radii
// (the Moon's to its limb and to the valleys of its limb) and how far apart
// their centres stand. Places in km on the path's axes.
struct DiscsSeen {
  double sun;
  double moon;
  double moonUmbral;
  double separation;
};
DiscsSeen DiscsFrom(const Vector& moon, const Vector& sun, const Vector& place);

// The fraction of the Sun's diameter the Moon covers, or, when its disc lies
// wholly on the Sun's or covers it, the ratio of their diameters.
double MagnitudeOf(const DiscsSeen& discs);

// How finely greatest instants, contacts and the edges of the central line
// are found.
inline constexpr Seconds kEclipseTolerance{0.01};

// The instant where a smooth function of time is least, between a and b,
// when it is; none when it keeps falling or rising there.
template <typename Function>
std::optional<double> LeastDays(Function f, double a, double b) {
  constexpr double kStep = 1e-4;  // days, for the slope: about 9 s
  const auto slope = [&](double t) { return f(t + kStep) - f(t - kStep); };
  const double slopeA = slope(a);
  const double slopeB = slope(b);
  if (!(slopeA < 0 && slopeB > 0)) return std::nullopt;
  return FindRoot(slope, {a, slopeA}, {b, slopeB}, kEclipseTolerance);
}

// The contact where f changes sign between a time inside the eclipse and
// the end of the window, in either order; the window's end when f keeps
// its sign there (the contact lies beyond it).
template <typename Function>
double ContactDays(Function f, double inside, double windowEnd) {
  return FindRoot(f, {inside, std::nullopt}, {windowEnd, std::nullopt}, kEclipseTolerance)
      .value_or(windowEnd);
}

}  // namespace ephemeris::precise
