// A distance at its extreme is flat: near perigee it changes by only a few
// hundred metres in an hour, so an extremum sought on the distance itself is
// poorly placed. Its rate of change, the radial velocity, crosses zero
// steeply there instead (a few metres per second in an hour), and its sign
// tells a perigee (from falling to rising) from an apogee. eraMoon98 gives
// the velocity with the position, so each apsis is the root of the radial
// velocity, bracketed between samples and narrowed by the root search.
#include "Apsides.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <optional>

#include "ErfaUnits.h"
#include "PhaseNear.h"
#include "RootSearch.h"

namespace ephemeris::precise {

namespace {

// Between two apsides lie 11.5 to 16 days, so a step of four days finds the
// first one, and the next lies 9 to 19 days after the last, the one after
// it no sooner than 23.
constexpr double kFirstSearchStepDays = 4;
constexpr double kNextEarliestDays = 9;
constexpr double kNextLatestDays = 19;
constexpr Seconds kApsisTolerance{0.1};
constexpr int kMostSteps = 60;  // of the first search, a year's worth
constexpr const char* kNotFoundMessage = "the apsis search did not converge";

struct Radial {
  double distance;  // km
  double rate;      // km per day, above zero when the Moon recedes
};

Radial RadialAt(const Instant& instant) {
  const TwoPartDate tt = instant.Terrestrial();
  double pv[2][3];
  eraMoon98(tt.whole, tt.part, pv);
  const double distance = eraPm(pv[0]);
  return {distance * kKilometresPerAu, eraPdp(pv[0], pv[1]) / distance * kKilometresPerAu};
}

// The zero of the radial velocity between a and b, where its signs differ.
quelin::Result<Instant> RootBetween(const Instant& a, double rateA, const Instant& b,
                                    double rateB) {
  const auto rate = [](const Instant& instant) { return RadialAt(instant).rate; };
  const std::optional<Instant> root =
      FindRootInstant(rate, {a, rateA}, {b, rateB}, kApsisTolerance);
  if (!root) return quelin::Fail(kNotFoundMessage);
  return *root;
}

// The full moon nearest a perigee, when it comes within a day of it.
quelin::Result<std::optional<FullMoonNearPerigee>> FullMoonNear(const Instant& perigee) {
  const quelin::Result<Instant> full = FindMoonPhaseNear(PhaseKind::FullMoon, perigee);
  if (!full) return full.error();
  if (std::fabs(DaysBetween(perigee, *full)) > kFullMoonNearPerigeeDays) {
    return std::optional<FullMoonNearPerigee>();
  }
  return std::optional<FullMoonNearPerigee>(FullMoonNearPerigee{*full, RadialAt(*full).distance});
}

}  // namespace

quelin::Result<std::vector<Apsis>> FindApsides(const Instant& from, const Instant& to) {
  std::vector<Apsis> apsides;
  Instant a = from;
  double rateA = RadialAt(a).rate;
  Instant b = a.PlusDays(kFirstSearchStepDays);
  double rateB = RadialAt(b).rate;
  // The first: step until the rate changes sign.
  for (int step = 0; (rateA < 0) == (rateB < 0); ++step) {
    if (step > kMostSteps) return quelin::Fail(kNotFoundMessage);
    a = b;
    rateA = rateB;
    b = a.PlusDays(kFirstSearchStepDays);
    rateB = RadialAt(b).rate;
  }
  for (;;) {
    const bool perigee = rateA < 0;
    const quelin::Result<Instant> root = RootBetween(a, rateA, b, rateB);
    if (!root) return root.error();
    if (!(*root < to)) return apsides;
    if (*root >= from) {
      Apsis apsis{perigee ? ApsisKind::Perigee : ApsisKind::Apogee, *root, RadialAt(*root).distance,
                  std::nullopt};
      if (perigee) {
        quelin::Result<std::optional<FullMoonNearPerigee>> full = FullMoonNear(*root);
        if (!full) return full.error();
        apsis.fullMoon = *full;
      }
      apsides.push_back(apsis);
    }
    a = root->PlusDays(kNextEarliestDays);
    rateA = RadialAt(a).rate;
    b = root->PlusDays(kNextLatestDays);
    rateB = RadialAt(b).rate;
    if ((rateA < 0) == (rateB < 0)) return quelin::Fail(kNotFoundMessage);
  }
}

}  // namespace ephemeris::precise
