// The text forms of a year's eclipses: a block for a person, a CSV row each.
#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "CivilClock.h"
#include "Eclipses.h"

namespace quelin {

// An eclipse and, with --at, what the place sees of it.
struct EclipseEntry {
  ephemeris::precise::Eclipse eclipse;
  std::optional<ephemeris::precise::LunarEclipseSight> sight;       // lunar eclipses with --at
  std::optional<ephemeris::precise::SolarEclipseSight> solarSight;  // solar eclipses with --at
};

// Where --at looks from, if given, and --height.
struct EclipsePlace {
  ephemeris::precise::GroundPlace place;
  std::optional<double> heightMetres;
};

// One block per eclipse, blank lines between: the kind and greatest
// instant, the magnitudes, the contacts (with --at, whether the Moon is up
// at each), or the point of greatest eclipse of a solar eclipse (with --at,
// the eclipse as the place sees it: its magnitude, obscuration and the
// duration of its total or annular phase, its contacts, C2 and C3 to the
// second, whether the Sun is up at each, and where the Sun stands at
// greatest eclipse).
void WriteEclipseBlocks(std::ostream& out, const std::vector<EclipseEntry>& entries,
                        const CivilClock& clock, const std::optional<EclipsePlace>& place);

// The header eclipse,kind,greatest,penumbral_magnitude,umbral_magnitude,
// p1,u1,u2,u3,u4,p4,latitude,longitude,magnitude,obscuration,gamma (and
// with --at visible,local_kind,local_magnitude,local_obscuration,c1,c2,
// greatest_local,c3,c4,duration_s,sun_altitude,sun_azimuth), one row per
// eclipse, empty cells for what does not apply.
void WriteEclipseCsv(std::ostream& out, const std::vector<EclipseEntry>& entries,
                     const CivilClock& clock, bool withPlace);

}  // namespace quelin
