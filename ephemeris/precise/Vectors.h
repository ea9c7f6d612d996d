// The few operations on places that the eclipse geometry needs.
#pragma once

#include <cmath>

#include "GeocentricPlaces.h"

namespace ephemeris::precise::vectors {

inline Vector Plus(const Vector& a, const Vector& b) {
  return {{a.p[0] + b.p[0], a.p[1] + b.p[1], a.p[2] + b.p[2]}};
}
inline Vector Minus(const Vector& a, const Vector& b) {
  return {{a.p[0] - b.p[0], a.p[1] - b.p[1], a.p[2] - b.p[2]}};
}
inline Vector Times(double k, const Vector& a) {
  return {{k * a.p[0], k * a.p[1], k * a.p[2]}};
}
inline double Dot(const Vector& a, const Vector& b) {
  return a.p[0] * b.p[0] + a.p[1] * b.p[1] + a.p[2] * b.p[2];
}
inline Vector Cross(const Vector& a, const Vector& b) {
  return {{a.p[1] * b.p[2] - a.p[2] * b.p[1], a.p[2] * b.p[0] - a.p[0] * b.p[2],
           a.p[0] * b.p[1] - a.p[1] * b.p[0]}};
}
inline double Length(const Vector& a) {
  return std::sqrt(Dot(a, a));
}
inline Vector Unit(const Vector& a) {
  return Times(1 / Length(a), a);
}
// The angle between two directions, radians; exact at small angles too.
inline double AngleBetween(const Vector& a, const Vector& b) {
  const Vector ua = Unit(a);
  const Vector ub = Unit(b);
  return 2 * std::atan2(Length(Minus(ua, ub)), Length(Plus(ua, ub)));
}

}  // namespace ephemeris::precise::vectors
