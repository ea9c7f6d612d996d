// The Moon's apparent geocentric place on the true equator and equinox of
// date over a window of up to three days, and the Earth's rotation there: fitted
// once from a few positions, then read at any instant of the window for a
// fraction of the cost of a position.
#pragma once

#include <array>

#include "GeocentricPlaces.h"
#include "Result.h"

namespace ephemeris::precise {

class MoonPath {
 public:
  // The outside-range error when the window lies outside the computable years.
  static quelin::Result<MoonPath> Fit(double fromJulianDay, double toJulianDay);

  // At an instant of the window (UT): the place in au; the Greenwich
  // apparent sidereal time in radians, any multiple of 2 pi.
  Vector MoonAt(double julianDay) const;
  double SiderealAngleAt(double julianDay) const;

  // The Moon's place on a Chebyshev series of this many terms.
  static constexpr int kTerms = 8;

 private:
  MoonPath() = default;

  double middle_ = 0;                                         // Julian day (UT)
  double halfSpan_ = 0;                                       // days
  double deltaTDays_ = 0;                                     // TT - UT, held for the window
  double equationOfTheEquinoxes_ = 0;                         // radians, held for the window
  std::array<std::array<double, kTerms>, 3> coefficients_{};  // per axis
};

}  // namespace ephemeris::precise
