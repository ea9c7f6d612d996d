// The Sun and the Moon over the hours of one eclipse: their apparent
// geocentric places on the true equator and equinox of date, fitted once
// from a few positions and then read at any time of the window, with the
// Earth's rotation. The equator of date keeps the Earth's axis on the z
// axis, as the figure of the Earth needs.
#pragma once

#include "ChebyshevSeries.h"
#include "EquatorOfDate.h"
#include "GeocentricPlaces.h"

namespace ephemeris::precise {

class EclipsePath {
 public:
  // A window of halfSpanDays either side of middle.
  static EclipsePath Fit(const Instant& middle, double halfSpanDays);

  // Times are days from the middle, within the window; places in km.
  Vector MoonAt(double days) const;
  Vector SunAt(double days) const;
  double SiderealAngleAt(double days) const;  // radians, any multiple of 2 pi
  Instant InstantAt(double days) const { return middle_.PlusDays(days); }
  double HalfSpanDays() const { return halfSpan_; }

  static constexpr int kTerms = 8;     // of the Moon's series
  static constexpr int kSunTerms = 4;  // of the Sun's, and of the Moon's correction

 private:
  EclipsePath(const Instant& middle, double halfSpanDays)
      : middle_(middle), halfSpan_(halfSpanDays), equator_(EquatorOfDate::At(middle)) {}

  Instant middle_;
  double halfSpan_;
  EquatorOfDate equator_;
  ChebyshevSeries<kTerms> moon_;               // eraMoon98's
  ChebyshevSeries<kSunTerms> moonCorrection_;  // the whole theory less eraMoon98
  ChebyshevSeries<kSunTerms> sun_;
};

}  // namespace ephemeris::precise
