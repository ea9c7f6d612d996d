// The principal phases: the roots of the elongation in ecliptic longitude
// less each quarter, found by Newton's steps within a bracket, the rate
// following from the velocities of the Moon and the Sun.
#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <optional>

#include "GeocentricPlaces.h"
#include "LunarPosition.h"
#include "MoonEvents.h"
#include "PhaseNear.h"
#include "RootSearch.h"

namespace ephemeris::precise {

namespace {

constexpr double kQuarter = ERFA_DPI / 2;  // radians of elongation from one phase to the next
constexpr PhaseKind kPhaseOfQuarter[] = {PhaseKind::NewMoon, PhaseKind::FirstQuarter,
                                         PhaseKind::FullMoon, PhaseKind::LastQuarter};
// The mean rate, only to guess where the next phase lies.
constexpr double kMeanElongationRate = ERFA_D2PI / kMeanSynodicMonthDays;  // radians per day
// Less than the least rate: the Moon's slowest motion near apogee (about
// 11.8 degrees a day) less the Sun's fastest (1.02). A phase lies no further
// from an instant than its elongation's distance at this rate; the fastest
// rate (about 14.5) is under twice it, so the elongation there has passed
// the target by less than half a turn and keeps its sign.
constexpr double kLeastElongationRate = 10 * ERFA_DD2R;  // radians per day
// A Newton step of 10 s ends the search: the step squares the error, so
// what is left after it is under a millisecond.
constexpr Seconds kPhaseTolerance{10};
constexpr const char* kNotConvergedMessage = "the phase search did not converge";

struct Elongation {
  double angle = 0;  // radians, 0 to 2 pi
  double rate = 0;   // radians per day
};

// Rate of the longitude atan2(y, x) of a moving point.
double LongitudeRate(const Vector& position, const Vector& velocity) {
  const double* p = position.p;
  const double* v = velocity.p;
  return (p[0] * v[1] - p[1] * v[0]) / (p[0] * p[0] + p[1] * p[1]);
}

// Longitudes on the mean ecliptic of date: the nutation moves the equinox
// along the ecliptic alike for both bodies, so their difference is the one
// on the true ecliptic.
quelin::Result<Elongation> ElongationAt(const Instant& instant) {
  const TwoPartDate tt = instant.Terrestrial();
  const quelin::Result<GeocentricPlaces> computed = ComputeGeocentricPlaces(instant);
  if (!computed) return computed.error();
  GeocentricPlaces places = *computed;  // ERFA takes its inputs by pointer to non-const
  double toEcliptic[3][3];
  eraEcm06(tt.whole, tt.part, toEcliptic);
  Motion moon;
  Motion sun;
  eraRxp(toEcliptic, places.moon.position.p, moon.position.p);
  eraRxp(toEcliptic, places.moon.velocity.p, moon.velocity.p);
  eraRxp(toEcliptic, places.sun.position.p, sun.position.p);
  eraRxp(toEcliptic, places.sun.velocity.p, sun.velocity.p);
  const double moonLongitude = std::atan2(moon.position.p[1], moon.position.p[0]);
  const double sunLongitude = std::atan2(sun.position.p[1], sun.position.p[0]);
  return Elongation{
      eraAnp(moonLongitude - sunLongitude),
      LongitudeRate(moon.position, moon.velocity) - LongitudeRate(sun.position, sun.velocity)};
}

// The instant at which the elongation reaches target, from an instant at
// which it is short of it by behind radians (past it when negative, -pi to
// pi). An instant outside the computable years: the outside-range error.
quelin::Result<Instant> SolveForElongation(double target, const Instant& at, double behind) {
  std::optional<quelin::Error> failure;
  const auto offTarget = [&](const Instant& instant) {
    const quelin::Result<Elongation> elongation = ElongationAt(instant);
    if (!elongation) {
      failure = elongation.error();
      return ValueAndRate{};  // a zero: the search ends at once
    }
    return ValueAndRate{std::remainder(elongation->angle - target, ERFA_D2PI), elongation->rate};
  };
  const InstantEnd here{at, -behind};
  const InstantEnd bound{at.PlusDays(behind / kLeastElongationRate), std::nullopt};
  const Instant guess = at.PlusDays(behind / kMeanElongationRate);
  const std::optional<Instant> root =
      behind >= 0 ? FindRootInstant(offTarget, here, bound, kPhaseTolerance, guess)
                  : FindRootInstant(offTarget, bound, here, kPhaseTolerance, guess);
  if (failure) return *failure;
  if (!root) return quelin::Fail(kNotConvergedMessage);
  return Instant::FromUniversal(root->Universal());
}

}  // namespace

quelin::Result<Instant> FindMoonPhaseNear(PhaseKind kind, const Instant& near) {
  const quelin::Result<Elongation> start = ElongationAt(near);
  if (!start) return start.error();
  const double target = static_cast<int>(kind) * kQuarter;
  const double behind = std::remainder(target - start->angle, ERFA_D2PI);  // radians, -pi to pi
  return SolveForElongation(target, near, behind);
}

quelin::Result<std::vector<MoonPhase>> FindMoonPhases(const Instant& from, const Instant& to) {
  const quelin::Result<Elongation> start = ElongationAt(from);
  if (!start) return start.error();
  // The first phase whose elongation is not behind the start's.
  int quarter = static_cast<int>(std::ceil(start->angle / kQuarter));
  Instant at = from;
  double behind = quarter * kQuarter - start->angle;
  std::vector<MoonPhase> phases;
  for (;;) {
    const quelin::Result<Instant> instant = SolveForElongation(quarter * kQuarter, at, behind);
    if (!instant) return instant.error();
    if (!(*instant < to)) break;
    // Rounding may put a phase at the very start a hair before it.
    if (*instant >= from) phases.push_back({kPhaseOfQuarter[quarter % 4], *instant});
    ++quarter;
    at = *instant;
    behind = kQuarter;
  }
  return phases;
}

}  // namespace ephemeris::precise
