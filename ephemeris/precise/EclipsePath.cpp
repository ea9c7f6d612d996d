// Eight Chebyshev terms over half a day reproduce both places to well under
// a metre, far below what the theories themselves hold. The Sun is the
// precise one: its direction steers the Moon's shadow over the Earth.
#include "EclipsePath.h"
#include "ErfaUnits.h"

#include <erfam.h>

#include <array>

namespace ephemeris::precise {

namespace {

Vector InKilometres(const Vector& au) {
  return Vector{
      {au.p[0] * kKilometresPerAu, au.p[1] * kKilometresPerAu, au.p[2] * kKilometresPerAu}};
}

}  // namespace

quelin::Result<EclipsePath> EclipsePath::Fit(const Instant& middle, double halfSpanDays) {
  EclipsePath path(middle, halfSpanDays);
  std::array<Vector, kTerms> moon{};
  std::array<Vector, kTerms> sun{};
  for (int node = 0; node < kTerms; ++node) {
    const Instant instant = middle.PlusDays(halfSpanDays * ChebyshevSeries<kTerms>::Node(node));
    const quelin::Result<GeocentricPlaces> places =
        ComputeGeocentricPlaces(instant, SunAccuracy::Milliarcseconds);
    if (!places) return places.error();
    moon[node] = InKilometres(path.equator_.FromCelestial(places->moon.position));
    sun[node] = InKilometres(path.equator_.FromCelestial(places->sun.position));
  }
  path.moon_ = ChebyshevSeries<kTerms>::Through(moon);
  path.sun_ = ChebyshevSeries<kTerms>::Through(sun);
  return path;
}

Vector EclipsePath::MoonAt(double days) const {
  return moon_.At(days / halfSpan_);
}

Vector EclipsePath::SunAt(double days) const {
  return sun_.At(days / halfSpan_);
}

double EclipsePath::SiderealAngleAt(double days) const {
  return equator_.SiderealAngleAt(InstantAt(days));
}

}  // namespace ephemeris::precise
