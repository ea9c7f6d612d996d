// The Moon and the Sun from ERFA: eraMoon98 for the Moon, eraPlan94 for the
// Earth-Moon barycentre, or eraEpv00 for the Earth where the Sun's
// direction is wanted to better than arc seconds.
#include "GeocentricPlaces.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "LunarPosition.h"
#include "PreciseEphemeris.h"

namespace ephemeris::precise {

namespace {

constexpr int kEarthMoonBarycentre = 3;  // eraPlan94's body number
constexpr int kPlan94NotConverged = 2;   // eraPlan94's status for a failed solution
// The Earth's share of the Earth-Moon distance: Moon mass / (Earth + Moon mass),
// with the Earth/Moon mass ratio 81.30056 of the IAU 2009 system.
constexpr double kMoonMassFraction = 1.0 / (1.0 + 81.30056);

// ERFA's functions take their inputs by pointer to non-const.
Motion MoonAsSeen(double moonPv[2][3]) {
  const double lightTime = eraPm(moonPv[0]) / ERFA_DC;  // days
  Motion moon;
  eraPpsp(moonPv[0], -lightTime, moonPv[1], moon.position.p);
  eraCp(moonPv[1], moon.velocity.p);
  return moon;
}

}  // namespace

Motion ComputeMoonAsSeen(const Instant& instant) {
  const TwoPartDate terrestrialTime = instant.Terrestrial();
  double moonPv[2][3];
  eraMoon98(terrestrialTime.whole, terrestrialTime.part, moonPv);
  return MoonAsSeen(moonPv);
}

namespace {

// The Sun as seen from the Earth whose heliocentric place and velocity are
// given (au, au/day): its direction turned by the aberration of light.
Motion SunAsSeenFrom(double earth[2][3]) {
  Motion sun;
  double towardsSun[3];
  eraSxp(-1, earth[0], towardsSun);
  eraSxp(-1, earth[1], sun.velocity.p);
  double distance = 0;
  double direction[3];
  eraPn(towardsSun, &distance, direction);
  double velocityInC[3];
  eraSxp(1 / ERFA_DC, earth[1], velocityInC);
  const double speed = eraPm(velocityInC);
  double apparent[3];
  eraAb(direction, velocityInC, distance, std::sqrt(1 - speed * speed), apparent);
  eraSxp(distance, apparent, sun.position.p);
  return sun;
}

}  // namespace

Motion ComputePreciseSunAsSeen(const Instant& instant) {
  const TwoPartDate terrestrialTime = instant.Terrestrial();
  // Heliocentric; outside 1900 to 2100 it says so and stays the better.
  double earth[2][3];
  double barycentric[2][3];
  eraEpv00(terrestrialTime.whole, terrestrialTime.part, earth, barycentric);
  return SunAsSeenFrom(earth);
}

quelin::Result<GeocentricPlaces> ComputeGeocentricPlaces(const Instant& instant,
                                                         SunAccuracy accuracy) {
  const TwoPartDate terrestrialTime = instant.Terrestrial();
  double moonPv[2][3];
  eraMoon98(terrestrialTime.whole, terrestrialTime.part, moonPv);
  GeocentricPlaces places;
  places.moon = MoonAsSeen(moonPv);
  if (accuracy == SunAccuracy::Milliarcseconds) {
    places.sun = ComputePreciseSunAsSeen(instant);
    return places;
  }
  // The Earth is the Earth-Moon barycentre less its share of the Moon's
  // geometric offset.
  double barycentre[2][3];
  if (eraPlan94(terrestrialTime.whole, terrestrialTime.part, kEarthMoonBarycentre, barycentre) ==
      kPlan94NotConverged) {
    return quelin::Fail(kOutsideComputableRangeMessage);
  }
  double earth[2][3];
  for (int row = 0; row < 2; ++row) {
    for (int axis = 0; axis < 3; ++axis) {
      earth[row][axis] = barycentre[row][axis] - kMoonMassFraction * moonPv[row][axis];
    }
  }
  places.sun = SunAsSeenFrom(earth);
  return places;
}

}  // namespace ephemeris::precise
