// The apparent geocentric place of the Moon or the Sun on the true equator
// and equinox of date over a window of up to three days, and the Earth's
// rotation there: fitted once from a few positions, then read at any instant
// of the window for a fraction of the cost of a position.
#pragma once

#include "ChebyshevSeries.h"
#include "EquatorOfDate.h"
#include "GeocentricPlaces.h"
#include "Result.h"

namespace ephemeris::precise {

class SkyPath {
 public:
  static SkyPath OfMoon(const Instant& from, const Instant& to);
  // The outside-range error when the planetary theory fails in the window.
  static quelin::Result<SkyPath> OfSun(const Instant& from, const Instant& to);

  // At an instant of the window: the place in au; the Greenwich apparent
  // sidereal time in radians, any multiple of 2 pi.
  Vector At(const Instant& instant) const;
  double SiderealAngleAt(const Instant& instant) const;

  // The place on a Chebyshev series of this many terms.
  static constexpr int kTerms = 8;

 private:
  SkyPath(const Instant& middle, double halfSpanDays)
      : middle_(middle), halfSpan_(halfSpanDays), equator_(EquatorOfDate::At(middle)) {}

  // The series through the places at its nodes; placeOf gives one on the
  // GCRS axes, or an error.
  template <typename PlaceOf>
  static quelin::Result<SkyPath> Fit(const Instant& from, const Instant& to, PlaceOf placeOf);

  Instant middle_;
  double halfSpan_ = 0;    // days
  EquatorOfDate equator_;  // held for the window
  ChebyshevSeries<kTerms> series_;
};

}  // namespace ephemeris::precise
