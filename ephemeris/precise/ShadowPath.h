// Where the Moon's shadow runs over the Earth in a total, annular or hybrid
// eclipse of the Sun: the central line, the limits of the umbral (or
// antumbral) path and of the partial eclipse, the path itself, and on the
// central line each minute's duration and width, the greatest eclipse and
// the greatest duration. Everything at sea level, with the Moon's radius of
// the umbra (kMoonUmbralRadiusInEarthRadii) for the path and its durations.
#pragma once

#include <optional>
#include <vector>

#include "Eclipses.h"
#include "GroundPlace.h"
#include "Instant.h"
#include "Result.h"

namespace ephemeris::precise {

// A point of a line on the ground and the instant the shadow makes it.
struct PathPoint {
  Instant instant;
  GroundPlace place;
};

// A point of the central line, or the point of greatest eclipse, with what
// a traveller standing there sees.
struct CentralPoint {
  Instant instant;
  GroundPlace place;
  SolarEclipseKind kind = SolarEclipseKind::Total;  // total or annular there
  // How long the total or annular eclipse lasts there (none when the place
  // sees no central phase, as just off the Earth's limb).
  std::optional<double> durationSeconds{};
  // The path's width across the central line there, between the limits;
  // none near the ends, where a limit has not begun or has ended.
  std::optional<double> widthKm{};
  // The Sun's altitude there at that place's greatest eclipse, degrees, with
  // the refraction of a standard atmosphere.
  double sunAltitude = 0;
};

// A line on the ground in time order; a limit may leave the Earth and come
// back, so it is made of one or more such lines.
using PathLine = std::vector<PathPoint>;

struct SolarEclipsePath {
  SolarEclipseKind kind = SolarEclipseKind::Total;  // total, annular or hybrid
  // In time order. A central line only when the axis meets the Earth.
  PathLine centralLine{};
  // The limits of the umbral (antumbral) path: the places that see the
  // total (annular) eclipse for an instant. North and south as the shadow
  // moves east across the plane through the Earth's centre.
  std::vector<PathLine> northernLimit{};
  std::vector<PathLine> southernLimit{};
  // The limits of the partial eclipse, where it is over at its beginning.
  std::vector<PathLine> penumbralNorthernLimit{};
  std::vector<PathLine> penumbralSouthernLimit{};
  // The path as one ring, first point again at its end: the southern limit
  // in time order, then the northern limit back. Empty when the umbra
  // misses the ground.
  std::vector<GroundPlace> outline{};
  // The central line at each whole minute of UT.
  std::vector<CentralPoint> minutes{};
  CentralPoint greatestEclipse;
  std::optional<CentralPoint> greatestDuration{};  // on the central line
};

// The path of a total, annular or hybrid eclipse (a partial one has none:
// the error kNoPathMessage). The outside-range error when the planetary
// theory fails near it.
quelin::Result<SolarEclipsePath> TraceSolarEclipsePath(const SolarEclipse& eclipse);

inline constexpr const char* kNoPathMessage =
    "a partial eclipse of the Sun has no path of totality or annularity";

}  // namespace ephemeris::precise
