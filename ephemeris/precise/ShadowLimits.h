// The limits of a shadow's path at one time: the two points of the ground
// at which the edge of the umbra (or of the penumbra) stands still, neither
// coming nor going, as the shadow sweeps on and the Earth turns. Every other
// point of the edge is entering or leaving the shadow; these two only touch
// it, so they see the eclipse for an instant: the envelope of the edge.
#pragma once

#include <optional>

#include "MoonShadow.h"

namespace ephemeris::precise {

struct LimitsAtTime {
  // On the path's axes at that time, km. North is the side to the left of
  // the shadow's eastward motion across the plane through the Earth's
  // centre; either is missing when that side of the edge is off the Earth.
  std::optional<Vector> north;
  std::optional<Vector> south;
};

LimitsAtTime LimitsAt(const EclipsePath& path, double days, ShadowEdge edge);

}  // namespace ephemeris::precise
