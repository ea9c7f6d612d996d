/* Fits the drift of ELP 2000-82B (libnova's whole series) from the JPL
 * ephemeris DE431, as FullLunarTheory.cpp takes it out: the difference in
 * ecliptic longitude on the IAU 2006 ecliptic of J2000, as c0 + c1 T + c2 T^2
 * in Julian centuries of TT from J2000, by least squares over the span the
 * Swiss Ephemeris' semo_18.se1 (DE431, Debian's swe-basic-data) covers up to
 * 2202. Prints the three constants and what is left after them, a line per
 * half century. A tool for whoever revisits the constants; no build or test
 * runs it, and nothing shipped links the Swiss Ephemeris.
 *
 *   apt-get install libswe-dev swe-basic-data libnova-dev liberfa-dev
 *   cc -O2 -o fit-lunar-drift ephemeris/precise/tools/fit-lunar-drift.c \
 *      -lswe -lnova -lerfa -lm && ./fit-lunar-drift
 */
#include <erfa.h>
#include <erfam.h>
#include <libnova/lunar.h>
#include <math.h>
#include <stdio.h>
#include <swephexp.h>

enum { kSamples = 40000 };
static const double kFirstDay = 2305447.5; /* 1600-01-01 */
static const double kStepDays = 5.497;     /* no period of the Moon's */
static const double kSeriesCutOff = 3e-9;  /* as FullLunarTheory.cpp */
static const double kKilometresPerAu = 1.495978707e8;

static double t[kSamples], dl[kSamples];
static int fromFile[kSamples];

int main(void) {
  swe_set_ephe_path("/usr/share/libswe/ephe");
  double toEcliptic[3][3];
  eraEcm06(ERFA_DJ00, 0, toEcliptic);
  const int flags = SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_EQUATORIAL | SEFLG_XYZ | SEFLG_ICRS |
                    SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_NONUT;
  double n[3][3] = {{0}}, b[3] = {0};
  for (int i = 0; i < kSamples; ++i) {
    const double jd = kFirstDay + i * kStepDays;
    double x[6];
    char error[256];
    const int got = swe_calc(jd, SE_MOON, flags, x, error);
    double equatorial[3] = {x[0] * kKilometresPerAu, x[1] * kKilometresPerAu,
                            x[2] * kKilometresPerAu};
    double jpl[3];
    eraRxp(toEcliptic, equatorial, jpl);
    struct ln_rect_posn moon;
    ln_get_lunar_geo_posn(jd, &moon, kSeriesCutOff);
    double elp[3] = {moon.X, moon.Y, moon.Z};
    double l1, b1, l2, b2;
    eraC2s(jpl, &l1, &b1);
    eraC2s(elp, &l2, &b2);
    t[i] = (jd - ERFA_DJ00) / ERFA_DJC;
    dl[i] = eraAnpm(l2 - l1) / ERFA_DAS2R;
    fromFile[i] = got >= 0 && (got & SEFLG_SWIEPH);
    if (!fromFile[i]) continue; /* before 1800 the library falls back on Moshier's */
    const double p[3] = {1, t[i], t[i] * t[i]};
    for (int r = 0; r < 3; ++r) {
      b[r] += p[r] * dl[i];
      for (int c = 0; c < 3; ++c) n[r][c] += p[r] * p[c];
    }
  }
  /* The normal equations by Cramer's rule. */
  const double det = n[0][0] * (n[1][1] * n[2][2] - n[1][2] * n[2][1]) -
                     n[0][1] * (n[1][0] * n[2][2] - n[1][2] * n[2][0]) +
                     n[0][2] * (n[1][0] * n[2][1] - n[1][1] * n[2][0]);
  double c[3];
  for (int k = 0; k < 3; ++k) {
    double m[3][3];
    for (int r = 0; r < 3; ++r)
      for (int q = 0; q < 3; ++q) m[r][q] = q == k ? b[r] : n[r][q];
    c[k] = (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
            m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
            m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0])) /
           det;
  }
  printf("kDriftArcsec = %.7f\nkDriftArcsecPerCentury = %.7f\n"
         "kDriftArcsecPerCenturySquared = %.7f\n",
         c[0], c[1], c[2]);
  printf("years      left in longitude, rms / max (arcsec)   against\n");
  for (int year = 1600; year < 2200; year += 50) {
    double sum = 0, worst = 0;
    int count = 0, file = 1;
    for (int i = 0; i < kSamples; ++i) {
      const double y = 2000 + 100 * t[i];
      if (y < year || y >= year + 50) continue;
      const double left = fabs(dl[i] - (c[0] + t[i] * (c[1] + t[i] * c[2])));
      sum += left * left;
      worst = fmax(worst, left);
      file &= fromFile[i];
      ++count;
    }
    printf("%d-%d  %.3f / %.3f   %s\n", year, year + 50, sqrt(sum / count), worst,
           file ? "DE431" : "Moshier's series");
  }
  return 0;
}
