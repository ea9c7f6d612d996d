// A night as an observer of faint objects reckons it: from one upper
// transit of the Sun to the next; its dark hours, while the Sun stands
// under a twilight's depth, and of those the hours the Moon leaves dark,
// its upper limb under the horizon. Which events a night holds is the
// caller's to say (the civil rule of the forms that write them); this
// works out what they make of it.
#pragma once

#include <vector>

#include "GroundPlace.h"
#include "MoonEvents.h"
#include "Result.h"
#include "SunEvents.h"

namespace ephemeris::precise {

// From one instant up to, not including, a later one.
struct TimeSpan {
  Instant from;
  Instant to;
};

// The events a night holds, and the Moon's state at its start.
struct NightEvents {
  SunTransit noon;               // upper: the night's start
  SunTransit nextNoon;           // upper: its end
  SunTransit midnight;           // lower, between them
  std::vector<SunCrossing> sun;  // in time order
  MoonOverHorizon moon;          // up at noon or not; rises and sets, in time order
};

// Dark by the Sun with the Moon up, and how high it stands there.
struct MoonlitStretch {
  TimeSpan span;
  double moonAltitudeDegrees = 0;  // apparent, of the centre, at the span's middle
};

struct NightSky {
  NightEvents events;
  SunLevel darkness = SunLevel::AstronomicalTwilight;  // what counts as dark
  double illuminatedPercent = 0;                       // of the Moon's disc, at midnight
  std::vector<TimeSpan> dark;                          // the Sun under the darkness level
  std::vector<TimeSpan> moonless;                      // dark, the Moon down
  std::vector<MoonlitStretch> moonlit;                 // dark, the Moon up
};

// The stretches of [from, to) in which a state holds, from whether it holds
// at from and its changes (each an instant and whether it holds after), in
// time order. A change outside the span, or one that leaves the state as
// it was, changes nothing.
struct StateChange {
  Instant instant;
  bool holdsAfter;
};
std::vector<TimeSpan> StretchesHolding(const Instant& from, const Instant& to, bool holdsAtFrom,
                                       const std::vector<StateChange>& changes);

// What both sets of stretches hold, each set in time order and disjoint.
std::vector<TimeSpan> CommonStretches(const std::vector<TimeSpan>& a,
                                      const std::vector<TimeSpan>& b);

// The night's dark hours with darkness as the depth that counts (the
// astronomical or the nautical twilight's), the Moon's lit part at the
// Sun's lower transit (geocentric, as the precise phase) and its apparent
// altitude in the middle of each stretch it lights. The outside-range
// error when the planetary theory fails; kNoSuchPlaceMessage (MoonSight.h)
// for a place that is none.
quelin::Result<NightSky> DescribeNight(const GroundPlace& place, const NightEvents& events,
                                       SunLevel darkness);

// How the Sun goes through a night, as its words need it.
enum class SunThroughNight {
  SetsOrRises,   // it crosses the horizon at least once
  UpAllNight,    // the midnight sun: polar day
  DownAllNight,  // it stays under the horizon from noon to noon: polar night
};
SunThroughNight SunThrough(const NightEvents& events);

}  // namespace ephemeris::precise
