// The equator of date is taken once, at the window's middle. The Moon's
// place over so short an arc is smooth enough that eight Chebyshev terms
// reproduce it to far below an arc second; the Sun's, which moves a
// thirteenth as fast, better still.
#include "SkyPath.h"

namespace ephemeris::precise {

template <typename PlaceOf>
quelin::Result<SkyPath> SkyPath::Fit(const Instant& from, const Instant& to, PlaceOf placeOf) {
  const double halfSpan = DaysBetween(from, to) / 2;
  SkyPath path(from.PlusDays(halfSpan), halfSpan);

  // The places at the Chebyshev nodes, then the series through them.
  std::array<Vector, kTerms> places{};
  for (int node = 0; node < kTerms; ++node) {
    const double x = ChebyshevSeries<kTerms>::Node(node);
    const quelin::Result<Vector> place = placeOf(path.middle_.PlusDays(path.halfSpan_ * x));
    if (!place) return place.error();
    places[node] = path.equator_.FromCelestial(*place);
  }
  path.series_ = ChebyshevSeries<kTerms>::Through(places);
  return path;
}

SkyPath SkyPath::OfMoon(const Instant& from, const Instant& to) {
  const auto moon = [](const Instant& instant) -> quelin::Result<Vector> {
    return ComputeMoonAsSeen(instant).position;
  };
  return Fit(from, to, moon).value();  // the lunar theory has no failure
}

quelin::Result<SkyPath> SkyPath::OfSun(const Instant& from, const Instant& to) {
  const auto sun = [](const Instant& instant) -> quelin::Result<Vector> {
    const quelin::Result<GeocentricPlaces> places = ComputeGeocentricPlaces(instant);
    if (!places) return places.error();
    return places->sun.position;
  };
  return Fit(from, to, sun);
}

Vector SkyPath::At(const Instant& instant) const {
  // A window of no length is its middle.
  return series_.At(halfSpan_ > 0 ? DaysBetween(middle_, instant) / halfSpan_ : 0);
}

double SkyPath::SiderealAngleAt(const Instant& instant) const {
  return equator_.SiderealAngleAt(instant);
}

}  // namespace ephemeris::precise
