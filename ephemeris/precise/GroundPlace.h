// A place on the Earth from which the Moon is seen.
#pragma once

namespace ephemeris::precise {

// How far a latitude lies from the equator at most, degrees.
inline constexpr double kLatitudeLimitDegrees = 90;

// A place at sea level on the WGS84 ellipsoid, in degrees.
struct GroundPlace {
  double latitude = 0;   // geodetic, north positive, -90 to 90
  double longitude = 0;  // east positive
};

}  // namespace ephemeris::precise
