// The Moon from the whole ELP 2000-82B series (libnova), for the eclipses,
// where an arc second of the Moon is two seconds of a contact. The series
// alone drifts from the JPL ephemerides as the square of the time: its tidal
// acceleration of the Moon (-23.895"/cy^2) predates lunar laser ranging, and
// its mean longitude at J2000 is a little off. The drift is taken out as
// one polynomial in the longitude, fitted to DE431 (see
// tools/fit-lunar-drift.c); what is left is under 0.1" over 1900 to 2050
// and 1" over 1800 to 2200, where eraMoon98 is off by up to 10".
#include <erfa.h>
#include <erfam.h>
#include <libnova/lunar.h>

#include <mutex>

#include "ErfaUnits.h"
#include "GeocentricPlaces.h"
#include "Vectors.h"

namespace ephemeris::precise {

namespace {

// The series' terms below this (libnova's unit, a fraction of the largest)
// are left out: 0.04" at most, for a ninth of the cost of them all.
constexpr double kSeriesCutOff = 3e-9;

// ELP 2000-82B less DE431 in ecliptic longitude, arc seconds, in Julian
// centuries of TT from J2000: c0 + c1 T + c2 T^2.
constexpr double kDriftArcsec = 0.1157640;
constexpr double kDriftArcsecPerCentury = 0.3909863;
constexpr double kDriftArcsecPerCenturySquared = 0.9602486;

// libnova keeps its last answer in file-scope variables, so one caller at
// a time; the lock costs nothing beside the series.
std::mutex& SeriesLock() {
  static std::mutex lock;
  return lock;
}

// Geocentric, on the mean ecliptic and equinox of J2000, km.
void EclipticOfJ2000(double julianDay, double place[3]) {
  ln_rect_posn moon{};
  {
    const std::scoped_lock hold(SeriesLock());
    ln_get_lunar_geo_posn(julianDay, &moon, kSeriesCutOff);
  }
  place[0] = moon.X;
  place[1] = moon.Y;
  place[2] = moon.Z;
}

}  // namespace

Vector ComputeFullTheoryMoonCorrection(const Instant& instant) {
  const TwoPartDate tt = instant.Terrestrial();
  double ecliptic[3];
  EclipticOfJ2000(tt.whole + tt.part, ecliptic);

  const double centuries = (tt.whole - ERFA_DJ00 + tt.part) / ERFA_DJC;
  const double drift = (kDriftArcsec + centuries * (kDriftArcsecPerCentury +
                                                    centuries * kDriftArcsecPerCenturySquared)) *
                       ERFA_DAS2R;
  double undrifted[3][3];
  eraIr(undrifted);
  eraRz(drift, undrifted);  // turns the place back by the drift
  double corrected[3];
  eraRxp(undrifted, ecliptic, corrected);

  double toEcliptic[3][3];
  eraEcm06(ERFA_DJ00, 0, toEcliptic);
  double geometric[3];
  eraTrxp(toEcliptic, corrected, geometric);
  eraSxp(1 / kKilometresPerAu, geometric, geometric);

  // Seen as ComputeMoonAsSeen sees eraMoon98's place: where the Moon was a
  // light time before, by eraMoon98's motion, far better than the 1.3 s
  // needs.
  Motion truncated = ComputeMoonAsSeen(instant);
  const double lightTime = eraPm(geometric) / ERFA_DC;  // days
  Vector full;
  eraPpsp(geometric, -lightTime, truncated.velocity.p, full.p);
  return vectors::Minus(full, truncated.position);
}

}  // namespace ephemeris::precise
