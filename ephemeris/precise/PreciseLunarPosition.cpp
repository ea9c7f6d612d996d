// The Moon and the Sun from ERFA: eraMoon98 for the Moon, eraPlan94 for the
// Earth-Moon barycentre, eraPn00b (IAU 2000B nutation) for precession-nutation.
// The Sun's direction needs arc seconds, not the milliarcseconds of eraEpv00
// or eraPnm06a, which cost about 90 and 20 times as much.
#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "MethodConstants.h"
#include "PreciseEphemeris.h"

namespace ephemeris::precise {

// The calendar formula's numbers, the epoch of the day number, the age
// divisor, hours and percent as the window counts them.
using namespace constants;

namespace {

constexpr double kTrueJulianDayOffset = 1720994.5;  // days
constexpr double kRadiansPerHour = ERFA_D2PI / kHoursPerDay;
constexpr int kEarthMoonBarycentre = 3;  // eraPlan94's body number
constexpr int kPlan94NotConverged = 2;   // eraPlan94's status for a failed solution
// The Earth's share of the Earth-Moon distance: Moon mass / (Earth + Moon mass),
// with the Earth/Moon mass ratio 81.30056 of the IAU 2009 system.
constexpr double kMoonMassFraction = 1.0 / (1.0 + 81.30056);
// The years the time-scale expressions hold for.
constexpr double kEarliestYear = -1999;
constexpr double kLatestYear = 3000;

struct Vector {
  double p[3];
};

// Geocentric (GCRS, au) where the Moon was when the light seen at tt left it.
// Besides the light time this takes the place of aberration: the Earth and the
// Moon share the Earth's orbital motion.
Vector MoonAsSeen(double moonPv[2][3]) {
  const double lightTime = eraPm(moonPv[0]) / ERFA_DC;  // days
  Vector moon;
  eraPpsp(moonPv[0], -lightTime, moonPv[1], moon.p);
  return moon;
}

// Geocentric Sun (au): the Earth is the Earth-Moon barycentre less its share
// of the Moon's offset; the direction is displaced by the aberration of the
// Earth's motion.
quelin::Result<Vector> ApparentSun(double tt1, double tt2, const double moonPv[2][3]) {
  double barycentre[2][3];
  if (eraPlan94(tt1, tt2, kEarthMoonBarycentre, barycentre) == kPlan94NotConverged) {
    return quelin::Fail(kOutsideComputableRangeMessage);
  }
  double earth[2][3];
  for (int row = 0; row < 2; ++row) {
    for (int axis = 0; axis < 3; ++axis) {
      earth[row][axis] = barycentre[row][axis] - kMoonMassFraction * moonPv[row][axis];
    }
  }
  double towardsSun[3];
  eraSxp(-1, earth[0], towardsSun);
  double distance = 0;
  double direction[3];
  eraPn(towardsSun, &distance, direction);
  double velocityInC[3];
  eraSxp(1 / ERFA_DC, earth[1], velocityInC);
  const double speed = eraPm(velocityInC);
  double apparent[3];
  eraAb(direction, velocityInC, distance, std::sqrt(1 - speed * speed), apparent);
  Vector sun;
  eraSxp(distance, apparent, sun.p);
  return sun;
}

// Illuminated fraction x 100 from the phase angle, the angle at the Moon
// between the Sun and the Earth.
double PhasePercent(Vector moon, Vector sun) {
  double moonToSun[3];
  double moonToEarth[3];
  eraPmp(sun.p, moon.p, moonToSun);
  eraSxp(-1, moon.p, moonToEarth);
  return (1 + std::cos(eraSepp(moonToSun, moonToEarth))) / 2 * kPercent;
}

// Elongation in longitude on the true ecliptic of date, 0 to 360 degrees,
// from vectors on the true equator of date.
double ElongationDegrees(Vector moon, Vector sun, double trueObliquity) {
  double toEcliptic[3][3];
  eraIr(toEcliptic);
  eraRx(trueObliquity, toEcliptic);
  double moonEcliptic[3];
  double sunEcliptic[3];
  eraRxp(toEcliptic, moon.p, moonEcliptic);
  eraRxp(toEcliptic, sun.p, sunEcliptic);
  double moonLongitude = 0, moonLatitude = 0, sunLongitude = 0, sunLatitude = 0;
  eraC2s(moonEcliptic, &moonLongitude, &moonLatitude);
  eraC2s(sunEcliptic, &sunLongitude, &sunLatitude);
  return eraAnp(moonLongitude - sunLongitude) * ERFA_DR2D;
}

}  // namespace

double ComputeTrueJulianDay(double year, double month, double day) {
  // The classic method's calendar formula, with the true offset.
  return CalendarDayCount(year, month, day) + kTrueJulianDayOffset;
}

quelin::Result<TLunarResult> ComputePreciseLunarPosition(const TCalendarInput& input) {
  if (!IsFinite(input)) return quelin::Fail(kOutsideComputableRangeMessage);
  TLunarResult result;
  result.JulianDay = ComputeTrueJulianDay(input.Year, input.Month, input.Day);
  const double dayFraction = input.Time / kHoursPerDay;
  const double year = DecimalYear(result.JulianDay + dayFraction);
  if (!(year >= kEarliestYear && year <= kLatestYear)) {
    return quelin::Fail(kOutsideComputableRangeMessage);
  }
  result.DayNumber = result.JulianDay - kEpochJulianDay + dayFraction;

  // Terrestrial Time as two parts: the date's 0 h and the rest of the day.
  const double tt1 = result.JulianDay;
  const double tt2 = dayFraction + DeltaTSeconds(year) / ERFA_DAYSEC;

  double moonPv[2][3];
  eraMoon98(tt1, tt2, moonPv);

  // Into the true equator and equinox of date.
  double nutationLongitude = 0, nutationObliquity = 0, meanObliquity = 0;
  double bias[3][3], precession[3][3], biasPrecession[3][3], nutation[3][3], toTrue[3][3];
  eraPn00b(tt1, tt2, &nutationLongitude, &nutationObliquity, &meanObliquity, bias, precession,
           biasPrecession, nutation, toTrue);
  Vector moon = MoonAsSeen(moonPv);
  const quelin::Result<Vector> apparentSun = ApparentSun(tt1, tt2, moonPv);
  if (!apparentSun) return apparentSun.error();
  Vector sun = *apparentSun;
  Vector moonOfDate;
  Vector sunOfDate;
  eraRxp(toTrue, moon.p, moonOfDate.p);
  eraRxp(toTrue, sun.p, sunOfDate.p);

  double rightAscension = 0;
  double declination = 0;
  eraC2s(moonOfDate.p, &rightAscension, &declination);
  result.RightAscension = eraAnp(rightAscension) / kRadiansPerHour;
  result.Declination = declination * ERFA_DR2D;
  result.Phase = PhasePercent(moonOfDate, sunOfDate);
  result.Age = ElongationDegrees(moonOfDate, sunOfDate, meanObliquity + nutationObliquity) /
               kAgeDegreesPerDay;
  return result;
}

double SeparationDegrees(double rightAscension1, double declination1, double rightAscension2,
                         double declination2) {
  return eraSeps(rightAscension1 * kRadiansPerHour, declination1 * ERFA_DD2R,
                 rightAscension2 * kRadiansPerHour, declination2 * ERFA_DD2R) *
         ERFA_DR2D;
}

}  // namespace ephemeris::precise
