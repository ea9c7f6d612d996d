// The Moon and the Sun of ComputeGeocentricPlaces, brought onto the true
// equator and equinox of date with eraPn00b as the precise figures are, then
// turned with the Earth by the apparent sidereal time, so that the place
// (eraGd2gc on WGS84) can be taken off them. Polar motion and the diurnal
// aberration, each under a third of an arc second, are left out.
#include "MoonSight.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "DiscGeometry.h"
#include "GeocentricPlaces.h"
#include "Units.h"

namespace ephemeris::precise {

namespace {

constexpr double kSeaLevel = 0;  // metres above the ellipsoid
constexpr double kMetresPerKm = 1000;
// The inclination of the Moon's mean equator to the ecliptic (IAU), as
// Meeus's optical libration takes it (Astronomical Algorithms, ch. 53).
constexpr double kLunarEquatorInclination = 1.54242 * ERFA_DD2R;  // radians
// The two further arguments of the physical libration and the eccentricity
// of the Earth's orbit, by Julian centuries of TT from J2000 (Meeus, ch. 53).
constexpr double kK1Degrees = 119.75;
constexpr double kK1DegreesPerCentury = 131.849;
constexpr double kK2Degrees = 72.56;
constexpr double kK2DegreesPerCentury = 20.186;
constexpr double kEccentricityPerCentury = 0.002516;
constexpr double kEccentricityPerCentury2 = 0.0000074;

// Saemundsson's refraction at 1010 hPa and 10 degrees C:
// R = kRefractionScale / tan(h + kRefractionBend / (h + kRefractionShift)).
constexpr double kRefractionScale = 1.02;  // arc minutes
constexpr double kRefractionBend = 10.3;   // square degrees
constexpr double kRefractionShift = 5.11;  // degrees
// The true altitude whose refracted altitude is zero, solved for that
// formula: R there is 34.43 arc minutes.
constexpr double kTrueAltitudeOfApparentHorizon = -0.5738754906088649;  // degrees

// The Moon and the Sun on the true equator and equinox of date, and what
// the sidereal time and the ecliptic of date need of the same matrices.
struct PlacesOfDate {
  Vector moon;  // au, geocentric
  Vector sun;
  Vector moonOnMeanEcliptic;     // the Moon on the mean ecliptic and equinox of date
  double meanObliquity = 0;      // radians
  double nutationLongitude = 0;  // radians
};

quelin::Result<PlacesOfDate> ComputePlacesOfDate(const Instant& instant) {
  const quelin::Result<GeocentricPlaces> computed = ComputeGeocentricPlaces(instant);
  if (!computed) return computed.error();
  GeocentricPlaces places = *computed;  // ERFA takes its inputs by pointer to non-const
  const TwoPartDate tt = instant.Terrestrial();
  PlacesOfDate ofDate;
  double nutationObliquity = 0;
  double bias[3][3], precession[3][3], biasPrecession[3][3], nutation[3][3], toTrue[3][3];
  eraPn00b(tt.whole, tt.part, &ofDate.nutationLongitude, &nutationObliquity, &ofDate.meanObliquity,
           bias, precession, biasPrecession, nutation, toTrue);
  eraRxp(toTrue, places.moon.position.p, ofDate.moon.p);
  eraRxp(toTrue, places.sun.position.p, ofDate.sun.p);
  double toMeanEcliptic[3][3];
  eraCr(biasPrecession, toMeanEcliptic);
  eraRx(ofDate.meanObliquity, toMeanEcliptic);
  eraRxp(toMeanEcliptic, places.moon.position.p, ofDate.moonOnMeanEcliptic.p);
  return ofDate;
}

Vector Minus(const Vector& a, const Vector& b) {
  return {{a.p[0] - b.p[0], a.p[1] - b.p[1], a.p[2] - b.p[2]}};
}

struct Libration {
  double longitude = 0;  // radians
  double latitude = 0;
};

// The fundamental arguments of the physical libration, radians.
enum Argument { kSunAnomaly, kMoonAnomaly, kLatitude, kElongation, kNode, kK1, kK2, kArguments };

// One periodic term: degrees x sin or cos of a sum of arguments.
struct Term {
  double degrees;
  bool sine;
  std::array<int, kArguments> multiples;  // by Argument
  bool timesEccentricity = false;         // of the Earth's orbit, with the Sun's anomaly
};

// Meeus's physical libration (53.2, after D. H. Eckhardt): rho, sigma and tau.
constexpr Term kRho[] = {
    {-0.02752, false, {0, 1, 0, 0}},  {-0.02245, true, {0, 0, 1, 0}},
    {+0.00684, false, {0, 1, -2, 0}}, {-0.00293, false, {0, 0, 2, 0}},
    {-0.00085, false, {0, 0, 2, -2}}, {-0.00054, false, {0, 1, 0, -2}},
    {-0.00020, true, {0, 1, 1, 0}},   {-0.00020, false, {0, 1, 2, 0}},
    {-0.00020, false, {0, 1, -1, 0}}, {+0.00014, false, {0, 1, 2, -2}},
};
constexpr Term kSigma[] = {
    {-0.02816, true, {0, 1, 0, 0}},   {+0.02244, false, {0, 0, 1, 0}},
    {-0.00682, true, {0, 1, -2, 0}},  {-0.00279, true, {0, 0, 2, 0}},
    {-0.00083, true, {0, 0, 2, -2}},  {+0.00069, true, {0, 1, 0, -2}},
    {+0.00040, false, {0, 1, 1, 0}},  {-0.00025, true, {0, 2, 0, 0}},
    {-0.00023, true, {0, 1, 2, 0}},   {+0.00020, false, {0, 1, -1, 0}},
    {+0.00019, true, {0, 1, -1, 0}},  {+0.00013, true, {0, 1, 2, -2}},
    {-0.00010, false, {0, 1, -3, 0}},
};
constexpr Term kTau[] = {
    {+0.02520, true, {1, 0, 0, 0}, true}, {+0.00473, true, {0, 2, -2, 0}},
    {-0.00467, true, {0, 1, 0, 0}},       {+0.00396, true, {0, 0, 0, 0, 0, 1}},
    {+0.00276, true, {0, 2, 0, -2}},      {+0.00196, true, {0, 0, 0, 0, 1}},
    {-0.00183, false, {0, 1, -1, 0}},     {+0.00115, true, {0, 1, 0, -2}},
    {-0.00096, true, {0, 1, 0, -1}},      {+0.00046, true, {0, 0, 2, -2}},
    {-0.00039, true, {0, 1, -1, 0}},      {-0.00032, true, {-1, 1, 0, -1}},
    {+0.00027, true, {-1, 2, 0, -2}},     {+0.00023, true, {0, 0, 0, 0, 0, 0, 1}},
    {-0.00014, true, {0, 0, 0, 2}},       {+0.00014, false, {0, 2, -2, 0}},
    {-0.00012, true, {0, 1, -2, 0}},      {-0.00012, true, {0, 2, 0, 0}},
    {+0.00011, true, {-2, 2, 0, -2}},
};

template <std::size_t N>
double SumOf(const Term (&terms)[N], const std::array<double, kArguments>& arguments,
             double eccentricity) {
  double sum = 0;
  for (const Term& term : terms) {
    double angle = 0;
    for (int a = 0; a < kArguments; ++a) angle += term.multiples[a] * arguments[a];
    const double value = term.degrees * (term.sine ? std::sin(angle) : std::cos(angle));
    sum += term.timesEccentricity ? value * eccentricity : value;
  }
  return sum * ERFA_DD2R;
}

// The geocentric libration as the almanacs give it: Meeus's optical
// libration (53.1), W = lambda - Omega on the mean equinox of date, and the
// physical libration on top (at most about 0.04 degrees). The Delaunay
// arguments are those of the IERS Conventions 2003.
Libration ComputeLibration(const PlacesOfDate& ofDate, const Instant& instant) {
  const TwoPartDate tt = instant.Terrestrial();
  const double t = ((tt.whole - ERFA_DJ00) + tt.part) / ERFA_DJC;
  const double argumentOfLatitude = eraFaf03(t);
  const double node = eraFaom03(t);
  Vector moon = ofDate.moonOnMeanEcliptic;
  double longitude = 0;
  double latitude = 0;
  eraC2s(moon.p, &longitude, &latitude);
  const double w = longitude - node;
  const double sinI = std::sin(kLunarEquatorInclination);
  const double cosI = std::cos(kLunarEquatorInclination);
  const double a = std::atan2(std::sin(w) * std::cos(latitude) * cosI - std::sin(latitude) * sinI,
                              std::cos(w) * std::cos(latitude));
  const double sinB = -std::sin(w) * std::cos(latitude) * sinI - std::sin(latitude) * cosI;
  const double opticalLatitude = std::asin(std::clamp(sinB, -1.0, 1.0));

  std::array<double, kArguments> arguments{};
  arguments[kSunAnomaly] = eraFalp03(t);
  arguments[kMoonAnomaly] = eraFal03(t);
  arguments[kLatitude] = argumentOfLatitude;
  arguments[kElongation] = eraFad03(t);
  arguments[kNode] = node;
  arguments[kK1] = (kK1Degrees + kK1DegreesPerCentury * t) * ERFA_DD2R;
  arguments[kK2] = (kK2Degrees + kK2DegreesPerCentury * t) * ERFA_DD2R;
  const double eccentricity = 1 - kEccentricityPerCentury * t - kEccentricityPerCentury2 * t * t;
  const double rho = SumOf(kRho, arguments, eccentricity);
  const double sigma = SumOf(kSigma, arguments, eccentricity);
  const double tau = SumOf(kTau, arguments, eccentricity);
  return {eraAnpm(a - argumentOfLatitude - tau +
                  (rho * std::cos(a) + sigma * std::sin(a)) * std::tan(opticalLatitude)),
          opticalLatitude + sigma * std::cos(a) - rho * std::sin(a)};
}

double RefractionArcmin(double trueAltitude) {
  const double angle = trueAltitude + kRefractionBend / (trueAltitude + kRefractionShift);
  // Near the zenith the formula dips a hair below zero.
  return std::max(0.0, kRefractionScale / std::tan(angle * ERFA_DD2R));
}

}  // namespace

double ApparentAltitude(double trueAltitude) {
  if (trueAltitude < kTrueAltitudeOfApparentHorizon) {
    return trueAltitude - kTrueAltitudeOfApparentHorizon;
  }
  return trueAltitude + RefractionArcmin(trueAltitude) / quelin::kArcminutesPerDegree;
}

quelin::Result<MoonDisc> ComputeMoonDisc(const Instant& instant) {
  const quelin::Result<PlacesOfDate> ofDate = ComputePlacesOfDate(instant);
  if (!ofDate) return ofDate.error();
  return MoonDisc{IlluminatedPercent(ofDate->moon, ofDate->sun),
                  BrightLimbAngle(ofDate->moon, ofDate->sun)};
}

quelin::Result<MoonSight> ComputeMoonSight(const GroundPlace& place, const Instant& instant) {
  if (!(std::fabs(place.latitude) <= kLatitudeLimitDegrees) || !std::isfinite(place.longitude)) {
    return quelin::Fail(kNoSuchPlaceMessage);
  }
  const quelin::Result<PlacesOfDate> computed = ComputePlacesOfDate(instant);
  if (!computed) return computed.error();
  const PlacesOfDate& ofDate = *computed;

  // Onto the axes of the turning Earth: x on the meridian of Greenwich.
  const TwoPartDate ut = instant.Universal();
  const TwoPartDate tt = instant.Terrestrial();
  const double siderealAngle =
      eraGmst00(ut.whole, ut.part, tt.whole, tt.part) +
      eraEe00(tt.whole, tt.part, ofDate.meanObliquity, ofDate.nutationLongitude);
  double toEarth[3][3];
  eraIr(toEarth);
  eraRz(siderealAngle, toEarth);
  Vector moon = ofDate.moon;
  Vector sun = ofDate.sun;
  Vector moonOnEarthAxes;
  Vector sunOnEarthAxes;
  eraRxp(toEarth, moon.p, moonOnEarthAxes.p);
  eraRxp(toEarth, sun.p, sunOnEarthAxes.p);

  const double latitude = place.latitude * ERFA_DD2R;
  const double longitude = place.longitude * ERFA_DD2R;
  Vector observer;
  eraGd2gc(ERFA_WGS84, longitude, latitude, kSeaLevel, observer.p);
  eraSxp(1 / ERFA_DAU, observer.p, observer.p);
  Vector moonSeen = Minus(moonOnEarthAxes, observer);
  const Vector sunSeen = Minus(sunOnEarthAxes, observer);

  // The hour angle is the place's longitude less the Moon's.
  double moonLongitude = 0;
  double declination = 0;
  eraC2s(moonSeen.p, &moonLongitude, &declination);
  const double hourAngle = eraAnpm(longitude - moonLongitude);
  double azimuth = 0;
  double altitude = 0;
  eraHd2ae(hourAngle, declination, latitude, &azimuth, &altitude);

  MoonSight sight;
  sight.altitude = altitude * ERFA_DR2D;
  sight.apparentAltitude = ApparentAltitude(sight.altitude);
  sight.azimuth = eraAnp(azimuth) * ERFA_DR2D;
  sight.distanceKm = eraPm(moon.p) * ERFA_DAU / kMetresPerKm;
  sight.diameterArcmin = 2 * std::asin(kMoonMeanRadiusMetres / (eraPm(moonSeen.p) * ERFA_DAU)) *
                         ERFA_DR2D * quelin::kArcminutesPerDegree;
  sight.illuminatedPercent = IlluminatedPercent(ofDate.moon, ofDate.sun);
  sight.brightLimbAngle = BrightLimbAngle(moonSeen, sunSeen);
  sight.parallacticAngle = eraHd2pa(hourAngle, declination, latitude) * ERFA_DR2D;
  const Libration libration = ComputeLibration(ofDate, instant);
  sight.librationLongitude = libration.longitude * ERFA_DR2D;
  sight.librationLatitude = libration.latitude * ERFA_DR2D;
  return sight;
}

}  // namespace ephemeris::precise
