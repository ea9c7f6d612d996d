// A place on the Earth as a person reads it in a title or an event.
#pragma once

#include <string>

#include "MoonEvents.h"

namespace quelin {

// "48.85° N, 2.35° E", "33.87° S, 151.21° W": to four decimals at most.
std::string PlaceLabel(const ephemeris::precise::GroundPlace& place);

// "48.85", "151.21", "0": the size of an angle in degrees to four decimals
// at most, without its sign.
std::string DegreesWithoutSign(double degrees);

}  // namespace quelin
