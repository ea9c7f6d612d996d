// Angle reduction and the four-quadrant arctangent of the method.
#include <cmath>

#include "DegreeTrig.h"
#include "LunarPosition.h"
#include "MethodConstants.h"

namespace ephemeris {

using constants::kFullCircle;

// The same result as subtracting 360 while above 360 and then adding 360
// while below 0, without the thousands of rounds that takes: every one of
// those steps is exact, and so is fmod, so only the last addition for a
// negative angle rounds, and it rounds the same value in both forms.
double Normalize360(double degrees) {
  if (degrees > 0) {
    const double rest = std::fmod(degrees, kFullCircle);
    return rest == 0 ? kFullCircle : rest;  // a positive multiple stays a full turn
  }
  if (degrees < 0) {
    double rest = std::fmod(degrees, kFullCircle);
    if (rest < 0) rest += kFullCircle;
    return rest + 0.0;  // a negative multiple gives -0 from fmod; show it as 0
  }
  return degrees + 0.0;  // 0 (never -0), or NaN left as it is
}

double FullCircleAngle(double y, double x) {
  // Straight up or down: y / x would be an infinity (or 0 / 0 for the
  // origin), so give the limits of the quadrant rules directly: 90 above,
  // 270 below, and 0 for the origin, where every direction is as good.
  if (x == 0) {
    if (y > 0) return kFullCircle / 4;
    if (y < 0) return 3 * kFullCircle / 4;
    return 0;
  }
  const double angle = AtanDegrees(y / x);
  if (x < 0) return angle + kFullCircle / 2;
  if (y < 0) return angle + kFullCircle;
  return angle;
}

}  // namespace ephemeris
