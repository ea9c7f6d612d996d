#include "Instant.h"

#include <cmath>

#include "LunarPosition.h"
#include "PreciseEphemeris.h"
#include "Units.h"

namespace ephemeris::precise {

namespace {

// The years the time-scale expressions hold for.
constexpr double kEarliestYear = -1999;
constexpr double kLatestYear = 3000;

double DeltaTDaysAt(double julianDay) {
  return DeltaTSeconds(DecimalYear(julianDay)) / quelin::kSecondsPerDay;
}

}  // namespace

quelin::Result<Instant> Instant::FromUniversal(TwoPartDate universal) {
  const double julianDay = universal.whole + universal.part;
  if (!std::isfinite(julianDay)) return quelin::Fail(kOutsideComputableRangeMessage);
  const double year = DecimalYear(julianDay);
  if (!(year >= kEarliestYear && year <= kLatestYear)) {
    return quelin::Fail(kOutsideComputableRangeMessage);
  }
  return Instant(universal, DeltaTDaysAt(julianDay));
}

Instant Instant::PlusDays(double days) const {
  const TwoPartDate later{universal_.whole, universal_.part + days};
  return Instant(later, DeltaTDaysAt(later.whole + later.part));
}

}  // namespace ephemeris::precise
