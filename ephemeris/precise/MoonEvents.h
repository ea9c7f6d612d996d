// When the Moon reaches its principal phases, and when it rises, crosses the
// meridian and sets for a place on the Earth. What a civil day or year is,
// is the caller's to say.
#pragma once

#include <vector>

#include "GroundPlace.h"
#include "Instant.h"
#include "Result.h"

namespace ephemeris::precise {

enum class PhaseKind {
  NewMoon,       // elongation 0 degrees
  FirstQuarter,  // 90
  FullMoon,      // 180
  LastQuarter,   // 270
};

struct MoonPhase {
  PhaseKind kind;
  Instant instant;
};

// Every instant with from <= instant < to at which the Moon's apparent
// geocentric ecliptic longitude minus the Sun's is 0, 90, 180 or 270
// degrees, in time order. The outside-range error when a phase near an end
// lies outside the years the time-scale expressions cover.
quelin::Result<std::vector<MoonPhase>> FindMoonPhases(const Instant& from, const Instant& to);

enum class HorizonEventKind {
  Rise,     // the upper limb comes up over the horizon
  Transit,  // upper meridian passage
  Set,      // the upper limb goes down under the horizon
};

struct HorizonEvent {
  HorizonEventKind kind;
  Instant instant;
  bool upAfter;  // the upper limb is above the horizon right after it
};

struct MoonOverHorizon {
  bool upAtStart = false;            // the upper limb is above the horizon at from
  std::vector<HorizonEvent> events;  // in time order
};

// The apparent altitudes a horizon may have, degrees: a sea horizon seen
// from a height lies below zero, hills raise it.
inline constexpr double kLowestHorizonDegrees = -2;
inline constexpr double kHighestHorizonDegrees = 45;

// The rises, upper transits and sets with from <= instant < to, as the
// almanacs reckon them: the upper limb on the horizon, seen from the place
// (the Moon's parallax applied), 34 arc minutes of refraction at the
// horizon; the transit is the place's meridian passage. A horizon raised by
// hills (or lowered) to another apparent altitude moves the rises and sets:
// the limb then touches that altitude, with the refraction there (Bennett's,
// scaled to the 34 arc minutes at zero). The window may be at most three
// days long. The error kBadWindowMessage for a window that is not one, a
// place outside the latitudes, or a horizon outside its altitudes.
quelin::Result<MoonOverHorizon> FindMoonOverHorizon(const GroundPlace& place, const Instant& from,
                                                    const Instant& to, double horizonDegrees = 0);

inline constexpr const char* kBadWindowMessage = "no such span of time or place on the Earth";

// The almanacs' refraction at the horizon, which rise and set take.
inline constexpr double kHorizonRefractionArcmin = 34;

}  // namespace ephemeris::precise
