// ERFA's units turned into the ones the precise figures share, each named
// once. Private to the precise ephemeris: only its sources see ERFA.
#pragma once

#include <erfam.h>

#include "MoonEvents.h"
#include "Units.h"

namespace ephemeris::precise {

inline constexpr double kKilometresPerAu = ERFA_DAU / 1000;
// The almanacs' refraction at the horizon, radians.
inline constexpr double kHorizonRefraction =
    kHorizonRefractionArcmin / quelin::kArcminutesPerDegree * ERFA_DD2R;

}  // namespace ephemeris::precise
