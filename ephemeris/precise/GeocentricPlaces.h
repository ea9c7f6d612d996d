// The Moon and the Sun as seen from the Earth's centre at one instant: the
// ground that every precise figure, phase and rising is computed from.
#pragma once

#include "Result.h"

namespace ephemeris::precise {

struct Vector {
  double p[3];
};

// A two-part Julian date (ERFA's form: the sum is the date, the split keeps
// the small part exact).
struct TwoPartDate {
  double whole = 0;
  double part = 0;
};

// Terrestrial Time of an instant of Universal Time; the outside-range error
// when the instant is not finite or lies outside the years the time-scale
// expressions cover (-1999 to 3000).
quelin::Result<TwoPartDate> TerrestrialTimeOf(TwoPartDate universalTime);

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
Motion ComputeMoonAsSeen(TwoPartDate terrestrialTime);

// The outside-range error when the planetary theory does not converge.
quelin::Result<GeocentricPlaces> ComputeGeocentricPlaces(TwoPartDate terrestrialTime);

}  // namespace ephemeris::precise
