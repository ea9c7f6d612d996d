// The Moon and the Sun as seen from the Earth's centre at one instant: the
// ground that every precise figure, phase and rising is computed from.
#pragma once

#include "Instant.h"
#include "Result.h"

namespace ephemeris::precise {

// The Moon's mean radius (IAU), metres.
inline constexpr double kMoonMeanRadiusMetres = 1737.4e3;

struct Vector {
  double p[3];
};

// A place and its motion: geocentric, on the GCRS axes, au and au per day.
struct Motion {
  Vector position;
  Vector velocity;
};

struct GeocentricPlaces {
  // Where the Moon was when the light seen at the instant left it; besides
  // the light time this takes the place of aberration, as the Earth and the
  // Moon share the Earth's orbital motion.
  Motion moon;
  // The Sun at its true distance in the direction displaced by the
  // aberration of the Earth's motion; its velocity about the Earth as it is.
  Motion sun;
};

// The Moon alone, as in GeocentricPlaces.
Motion ComputeMoonAsSeen(const Instant& instant);

// What the whole ELP 2000-82B series, brought to the JPL ephemerides, adds
// to ComputeMoonAsSeen's place (au): the Moon within 0.1" over 1900 to 2050
// and about 1" over 1800 to 2200, where eraMoon98 is off by up to 10". It
// costs some 90 times as much, so only the eclipses' fits take it.
Vector ComputeFullTheoryMoonCorrection(const Instant& instant);

// How closely the Sun's direction is wanted. eraPlan94's Earth-Moon
// barycentre is fast and off by up to a few arc seconds (4.4" in April
// 2024); eraEpv00's Earth holds milliarcseconds (over 1900 to 2100, and
// far better than the other beyond) for some 90 times the cost. The
// eclipses' fitted paths take it: an arc second of the Sun's direction
// moves the Moon's shadow 1.9 km over the Earth, two seconds of its time.
enum class SunAccuracy {
  ArcSeconds,
  Milliarcseconds,
};

// The Sun alone with eraEpv00's Earth, as in GeocentricPlaces at
// SunAccuracy::Milliarcseconds; it never fails.
Motion ComputePreciseSunAsSeen(const Instant& instant);

// The outside-range error when the planetary theory does not converge.
quelin::Result<GeocentricPlaces> ComputeGeocentricPlaces(
    const Instant& instant, SunAccuracy accuracy = SunAccuracy::ArcSeconds);

}  // namespace ephemeris::precise
