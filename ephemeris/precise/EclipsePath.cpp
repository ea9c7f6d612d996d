// Eight Chebyshev terms over half a day reproduce the Moon's place to well
// under a metre. The whole lunar theory that the shadow needs costs a
// hundred times eraMoon98, but what it adds to eraMoon98 is a few arc
// seconds of terms with periods of days: four terms hold it to tens of
// microarcseconds, so it is computed at half the nodes, as the Sun is. The
// Sun, its direction steering the Moon's shadow over the Earth, moves so
// evenly over hours that four terms hold it to a metre too.
#include "EclipsePath.h"
#include "ErfaUnits.h"
#include "Vectors.h"

#include <erfam.h>

#include <array>

namespace ephemeris::precise {

namespace {

Vector InKilometres(const Vector& au) {
  return Vector{
      {au.p[0] * kKilometresPerAu, au.p[1] * kKilometresPerAu, au.p[2] * kKilometresPerAu}};
}

}  // namespace

EclipsePath EclipsePath::Fit(const Instant& middle, double halfSpanDays) {
  EclipsePath path(middle, halfSpanDays);
  std::array<Vector, kTerms> moon{};
  for (int node = 0; node < kTerms; ++node) {
    const Instant instant = middle.PlusDays(halfSpanDays * ChebyshevSeries<kTerms>::Node(node));
    moon[node] = InKilometres(path.equator_.FromCelestial(ComputeMoonAsSeen(instant).position));
  }
  std::array<Vector, kSunTerms> sun{};
  std::array<Vector, kSunTerms> moonCorrection{};
  for (int node = 0; node < kSunTerms; ++node) {
    const Instant instant = middle.PlusDays(halfSpanDays * ChebyshevSeries<kSunTerms>::Node(node));
    sun[node] =
        InKilometres(path.equator_.FromCelestial(ComputePreciseSunAsSeen(instant).position));
    moonCorrection[node] =
        InKilometres(path.equator_.FromCelestial(ComputeFullTheoryMoonCorrection(instant)));
  }
  path.moon_ = ChebyshevSeries<kTerms>::Through(moon);
  path.moonCorrection_ = ChebyshevSeries<kSunTerms>::Through(moonCorrection);
  path.sun_ = ChebyshevSeries<kSunTerms>::Through(sun);
  return path;
}

Vector EclipsePath::MoonAt(double days) const {
  return vectors::Plus(moon_.At(days / halfSpan_), moonCorrection_.At(days / halfSpan_));
}

Vector EclipsePath::SunAt(double days) const {
  return sun_.At(days / halfSpan_);
}

double EclipsePath::SiderealAngleAt(double days) const {
  return equator_.SiderealAngleAt(InstantAt(days));
}

}  // namespace ephemeris::precise
