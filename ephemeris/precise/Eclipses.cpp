// Eclipses come only near new and full moons, so the search visits each
// new and full moon of the span: where the Moon stands too far from the
// Sun's line there, no eclipse can be; near the others, the Sun and the
// Moon are fitted over the hours around and the eclipse is worked out on
// the fit.
#include <erfam.h>

#include <algorithm>
#include <cmath>

#include "EclipseGeometry.h"
#include "PhaseNear.h"
#include "Units.h"
#include "Vectors.h"

namespace ephemeris::precise {

namespace {

// Beyond this angle between the Moon and the Sun (or the point opposite)
// at a new or full moon, neither shadow can touch: the widest they reach is
// about 1.6 degrees.
constexpr double kNoEclipseBeyond = 1.8 * ERFA_DD2R;  // radians
// The hours fitted either side of a new or full moon: greatest eclipse
// comes within two hours of it, and a lunar eclipse lasts at most about
// six hours from P1 to P4.
constexpr double kPathHalfSpanDays = 0.3;
// New and full moons this far outside the span may still have their
// greatest eclipse inside it.
constexpr double kSyzygyMarginDays = 0.5;

// The new or full moons of one kind from about from to about to.
quelin::Result<std::vector<Instant>> SyzygiesOf(PhaseKind kind, const Instant& from,
                                                const Instant& to) {
  std::vector<Instant> found;
  const Instant first = from.PlusDays(-kSyzygyMarginDays);
  const Instant last = to.PlusDays(kSyzygyMarginDays);
  quelin::Result<Instant> syzygy = FindMoonPhaseNear(kind, first);
  while (syzygy) {
    if (*syzygy >= last) return found;
    if (*syzygy >= first) found.push_back(*syzygy);
    syzygy = FindMoonPhaseNear(kind, syzygy->PlusDays(kMeanSynodicMonthDays));
  }
  return syzygy.error();
}

// Whether the Moon stands near enough the Sun's line for an eclipse.
quelin::Result<bool> MayBeEclipsed(const Instant& syzygy, bool full) {
  const quelin::Result<GeocentricPlaces> places = ComputeGeocentricPlaces(syzygy);
  if (!places) return places.error();
  const Vector sun = full ? vectors::Times(-1, places->sun.position) : places->sun.position;
  return vectors::AngleBetween(places->moon.position, sun) < kNoEclipseBeyond;
}

}  // namespace

Instant GreatestOf(const Eclipse& eclipse) {
  return std::visit([](const auto& e) { return e.greatest; }, eclipse);
}

quelin::Result<std::vector<Eclipse>> FindEclipses(const Instant& from, const Instant& to,
                                                  const EarthShadowRule& rule) {
  std::vector<Eclipse> eclipses;
  for (const PhaseKind kind : {PhaseKind::NewMoon, PhaseKind::FullMoon}) {
    const bool full = kind == PhaseKind::FullMoon;
    const quelin::Result<std::vector<Instant>> syzygies = SyzygiesOf(kind, from, to);
    if (!syzygies) return syzygies.error();
    for (const Instant& syzygy : *syzygies) {
      const quelin::Result<bool> possible = MayBeEclipsed(syzygy, full);
      if (!possible) return possible.error();
      if (!*possible) continue;
      const EclipsePath path = EclipsePath::Fit(syzygy, kPathHalfSpanDays);
      if (full) {
        const quelin::Result<std::optional<LunarEclipse>> lunar = LunarEclipseOn(path, rule);
        if (!lunar) return lunar.error();
        if (*lunar) eclipses.emplace_back(**lunar);
      } else {
        const quelin::Result<std::optional<SolarEclipse>> solar = SolarEclipseOn(path);
        if (!solar) return solar.error();
        if (*solar) eclipses.emplace_back(**solar);
      }
    }
  }
  std::erase_if(eclipses, [&](const Eclipse& e) {
    const Instant greatest = GreatestOf(e);
    return greatest < from || !(greatest < to);
  });
  std::sort(eclipses.begin(), eclipses.end(),
            [](const Eclipse& a, const Eclipse& b) { return GreatestOf(a) < GreatestOf(b); });
  return eclipses;
}

quelin::Result<LunarEclipseSight> SeeLunarEclipse(const GroundPlace& place,
                                                  const LunarEclipse& eclipse) {
  // A little beyond the first and last contacts, so that no rise or set
  // at the very ends is lost.
  constexpr double kEdgeDays = 1.0 / quelin::kMinutesPerDay;  // a minute
  const Instant first = eclipse.contacts.front().value_or(eclipse.greatest).PlusDays(-kEdgeDays);
  const Instant last = eclipse.contacts.back().value_or(eclipse.greatest).PlusDays(kEdgeDays);
  const quelin::Result<MoonOverHorizon> moon = FindMoonOverHorizon(place, first, last);
  if (!moon) return moon.error();
  const auto upAt = [&](const Instant& instant) {
    bool up = moon->upAtStart;
    for (const HorizonEvent& event : moon->events) {
      if (!(event.instant <= instant)) break;
      up = event.upAfter;
    }
    return up;
  };
  LunarEclipseSight sight;
  sight.atGreatest = upAt(eclipse.greatest);
  for (std::size_t c = 0; c < kLunarContactCount; ++c) {
    if (eclipse.contacts[c]) sight.atContacts[c] = upAt(*eclipse.contacts[c]);
  }
  return sight;
}

}  // namespace ephemeris::precise
