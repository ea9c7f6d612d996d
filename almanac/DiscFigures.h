// How the Moon's disc looks at one instant, for a picture of it.
#pragma once

#include <optional>

#include "Instant.h"
#include "MoonEvents.h"
#include "Result.h"

namespace quelin {

struct DiscFigures {
  double litFraction = 0;  // of the disc's area, 0 to 1
  // Where the midpoint of the lit limb points on a picture, degrees from
  // its top towards its left: from north through east (north up) without a
  // place; from the zenith, the bright-limb angle less the parallactic
  // angle, as a person at the place sees the disc.
  double brightLimbFromTop = 0;
  // With a place: the altitude of the upper limb, refraction included, in
  // degrees; below zero the Moon is under the horizon, as rise and set say.
  std::optional<double> altitude;
};

Result<DiscFigures> ComputeDiscFigures(const ephemeris::precise::Instant& instant,
                                       const std::optional<ephemeris::precise::GroundPlace>& place);

}  // namespace quelin
