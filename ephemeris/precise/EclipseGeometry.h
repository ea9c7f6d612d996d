// The shadows of one eclipse on its fitted path: the Earth's shadow where
// the Moon crosses it, the Moon's where it falls towards the Earth, and how
// each eclipse is made from them. Times are days from the path's middle.
#pragma once

#include <erfam.h>

#include <optional>

#include "EclipsePath.h"
#include "Eclipses.h"
#include "RootSearch.h"

namespace ephemeris::precise {

// The radii of the bodies, km.
// The Sun: for the Earth's shadow on the Moon the IAU 2015 nominal radius,
// with which the canons' lunar magnitudes come out; for the Moon's shadow
// the radius of the solar eclipse canons' Besselian elements, Auwers's
// 959.63 arc seconds at 1 au (about 696,000 km), with which their path
// widths and durations do (the IAU radius makes totality at greatest
// eclipse some 2 s longer than they give).
inline constexpr double kSunRadiusKm = 695700;
inline constexpr double kSunRadiusOfSolarEclipsesKm = 959.63 * ERFA_DAS2R * ERFA_DAU / 1000;
// The Moon's mean limb: the edge of the penumbra, so the outer contacts.
inline constexpr double kMoonRadiusKm = kMoonMeanRadiusMetres / 1000;
// The Moon's radius in the Earth's equatorial radii that bounds the umbra
// and the antumbra: the limb at its valleys, where the last sunlight
// passes. The eclipse canons take this k for the paths, their widths and
// limits, the inner contacts and durations of central eclipses (Espenak and
// Meeus, Five Millennium Canon of Solar Eclipses, NASA/TP-2006-214141,
// 2006), so durations here are theirs.
inline constexpr double kMoonUmbralRadiusInEarthRadii = 0.2722810;
inline constexpr double kMoonUmbralRadiusKm =
    kMoonUmbralRadiusInEarthRadii * kEarthEquatorialRadiusKm;
inline constexpr double kEarthFlattening = 1 / 298.257223563;  // WGS84

// The eclipse of the Moon, if any, whose greatest instant lies on the path.
quelin::Result<std::optional<LunarEclipse>> LunarEclipseOn(const EclipsePath& path,
                                                           const EarthShadowRule& rule);

// The eclipse of the Sun, if any, whose greatest instant lies on the path.
quelin::Result<std::optional<SolarEclipse>> SolarEclipseOn(const EclipsePath& path);

// When the axis of the Moon's shadow meets the Earth: the first and the
// last instant of the central line, days of the path, around greatest.
struct CentralSpan {
  double begins;
  double ends;
};
CentralSpan CentralSpanOf(const EclipsePath& path, double greatest);

// Where the axis meets the ground at a time, on the path's axes, km.
std::optional<Vector> CentralPointAt(const EclipsePath& path, double days);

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

// The magnitude of the eclipse as a place sees it: the fraction of the
// Sun's diameter the Moon covers, along the line of their centres, as the
// canons reckon it from the shadows' radii, (L1 - m) / (L1 + L2): 0 where
// the Moon's limb touches the Sun's from outside (the penumbra's edge), 1
// where the umbra's edge passes, above 1 inside the umbra.
double CoveredFractionOf(const DiscsSeen& discs);

// The ratio of the Moon's apparent diameter to the Sun's, the Moon's taken
// to the valleys of its limb as for the umbra: the magnitude of a central
// eclipse at its greatest.
double DiameterRatioOf(const DiscsSeen& discs);

// The fraction of the Sun's disc the Moon covers, by area: 1 inside the
// umbra, the ratio of the discs' areas inside the antumbra. The Moon's disc
// is taken to the valleys of its limb, where sunlight passes.
double ObscurationOf(const DiscsSeen& discs);

// A solar eclipse as a place sees it, on a path fitted around its greatest
// instant: the local greatest eclipse is sought within 0.2 days of the
// path's middle.
SolarEclipseSight SightOnPath(const EclipsePath& path, const GroundPlace& place,
                              double heightMetres);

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
