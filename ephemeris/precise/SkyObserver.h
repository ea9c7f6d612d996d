// What a place at sea level sees of the Moon or the Sun on its SkyPath: the
// centre's altitude with the body's parallax applied, its distance and its
// hour angle. Read many times a window by the rise, set and twilight
// searches, so it is a few multiplications on the fitted path.
#pragma once

#include <erfa.h>

#include <algorithm>
#include <cmath>

#include "GroundPlace.h"
#include "SkyPath.h"

namespace ephemeris::precise {

struct SkySight {
  double altitude = 0;   // radians, of the centre over the ellipsoid's horizon, no refraction
  double distance = 0;   // au, from the place
  double hourAngle = 0;  // radians, -pi to pi, west positive
};

class SkyObserver {
 public:
  // The path must outlive the observer.
  SkyObserver(const GroundPlace& place, const SkyPath& path)
      : cosLatitude_(std::cos(place.latitude * ERFA_DD2R)),
        sinLatitude_(std::sin(place.latitude * ERFA_DD2R)),
        longitude_(place.longitude * ERFA_DD2R),
        path_(path) {
    // The place on the meridian plane, x towards the equator, z north.
    double position[3];
    eraGd2gc(ERFA_WGS84, 0, place.latitude * ERFA_DD2R, kSeaLevel, position);
    towardsEquator_ = position[0] / ERFA_DAU;
    towardsNorth_ = position[2] / ERFA_DAU;
  }

  SkySight At(const Instant& instant) const {
    const Vector body = path_.At(instant);
    // Into the place's meridian frame: x on the meridian, y towards the east.
    const double localSidereal = path_.SiderealAngleAt(instant) + longitude_;
    const double c = std::cos(localSidereal);
    const double s = std::sin(localSidereal);
    const double x = c * body.p[0] + s * body.p[1] - towardsEquator_;
    const double y = -s * body.p[0] + c * body.p[1];
    const double z = body.p[2] - towardsNorth_;
    const double distance = std::sqrt(x * x + y * y + z * z);
    const double upward = (x * cosLatitude_ + z * sinLatitude_) / distance;
    return SkySight{std::asin(std::clamp(upward, -1.0, 1.0)), distance, std::atan2(-y, x)};
  }

 private:
  static constexpr double kSeaLevel = 0;  // metres above the ellipsoid

  double cosLatitude_;  // of the geodetic latitude: the horizon's normal
  double sinLatitude_;
  double longitude_;
  const SkyPath& path_;
  double towardsEquator_ = 0;
  double towardsNorth_ = 0;
};

}  // namespace ephemeris::precise
