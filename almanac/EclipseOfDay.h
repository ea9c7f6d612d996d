// The total, annular or hybrid eclipse of the Sun greatest on a day of UT,
// its path, and what a place sees of it: what --eclipse-path writes and
// quelin-map draws.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CivilClock.h"
#include "Eclipses.h"
#include "Result.h"
#include "ShadowPath.h"

namespace quelin {

// The place of --at and what it sees.
struct PlaceSeen {
  ephemeris::precise::GroundPlace place;
  std::optional<double> heightMetres;
  ephemeris::precise::SolarEclipseSight sight;
};

struct TracedEclipse {
  ephemeris::precise::SolarEclipse eclipse;
  ephemeris::precise::SolarEclipsePath path;
  std::optional<PlaceSeen> place;
};

// The error names what the day has instead: a partial eclipse, or none,
// and then the nearest solar eclipse and its kind.
Result<TracedEclipse> TraceEclipseOfDay(const CalendarDay& day,
                                        const std::optional<ephemeris::precise::GroundPlace>& place,
                                        std::optional<double> heightMetres);

// "Total solar eclipse of 2027-08-02".
std::string EclipseTitle(const ephemeris::precise::SolarEclipse& eclipse);

}  // namespace quelin
