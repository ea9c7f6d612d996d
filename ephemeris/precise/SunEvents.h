// When the Sun rises and sets for a place on the Earth, crosses its
// meridian above and below the pole, and reaches the depths under the
// horizon that end and begin the twilights. What a civil day or a night is,
// is the caller's to say.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "GroundPlace.h"
#include "Instant.h"
#include "Result.h"

namespace ephemeris::precise {

// The heights whose crossings the almanacs give.
enum class SunLevel {
  Horizon,               // sunrise and sunset: the upper limb, 34' of refraction
  CivilTwilight,         // the centre 6 degrees under the horizon, no refraction
  NauticalTwilight,      // 12 degrees
  AstronomicalTwilight,  // 18 degrees
};
inline constexpr std::size_t kSunLevels = 4;

inline std::size_t IndexOf(SunLevel level) {
  return static_cast<std::size_t>(level);
}

// How far under the horizon the Sun's centre stands at each level, degrees,
// by IndexOf; the horizon's is told by the upper limb instead.
inline constexpr std::array<double, kSunLevels> kSunLevelDepthDegrees = {0, 6, 12, 18};

// Whether the Sun stands above each level, by IndexOf.
using SunAboveLevels = std::array<bool, kSunLevels>;

struct SunCrossing {
  SunLevel level;
  Instant instant;
  bool rising;  // the Sun comes up through the level (dawn), or goes down (dusk)
};

enum class SunTransitKind {
  Upper,  // local apparent noon
  Lower,  // local apparent midnight, the Sun under the pole
};

struct SunTransit {
  SunTransitKind kind;
  Instant instant;
  double altitudeDegrees = 0;  // of the centre seen from the place, no refraction
  SunAboveLevels above{};      // at the transit
};

struct SunOverHorizon {
  SunAboveLevels aboveAtStart{};       // at from
  std::vector<SunCrossing> crossings;  // of every level, in time order
  std::vector<SunTransit> transits;    // in time order
};

// The crossings of the four levels and the upper and lower transits with
// from <= instant < to, seen from the place at sea level (the Sun's
// parallax applied): sunrise and sunset as the almanacs reckon them, the
// upper limb on the horizon with 34 arc minutes of refraction, as for the
// Moon; the twilights by the centre, geometric. The window may be at most
// three days long. The error kBadWindowMessage (MoonEvents.h) for a window
// that is not one or a place outside the latitudes; the outside-range error
// when the planetary theory fails.
quelin::Result<SunOverHorizon> FindSunOverHorizon(const GroundPlace& place, const Instant& from,
                                                  const Instant& to);

}  // namespace ephemeris::precise
