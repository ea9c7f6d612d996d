// Trigonometry on angles in degrees. The conversion divides (and multiplies)
// by the method's own factor at every call, never by a reciprocal, so each
// step rounds exactly as the method prescribes.
#pragma once

#include <cmath>

#include "MethodConstants.h"

namespace ephemeris {

inline double SinDegrees(double degrees) {
  return std::sin(degrees / constants::kDegreesPerRadian);
}
inline double CosDegrees(double degrees) {
  return std::cos(degrees / constants::kDegreesPerRadian);
}
inline double AsinDegrees(double ratio) {
  return std::asin(ratio) * constants::kDegreesPerRadian;
}
inline double AtanDegrees(double ratio) {
  return std::atan(ratio) * constants::kDegreesPerRadian;
}

}  // namespace ephemeris
