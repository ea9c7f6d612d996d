// Lines and areas on the Earth in longitude and latitude, as RFC 7946 asks
// them: a line or area that crosses the antimeridian is cut there into
// parts that each stay within -180 to 180 degrees, an area around a pole
// runs along the antimeridian to it, and every outer ring turns
// counter-clockwise.
#pragma once

#include <vector>

namespace quelin {

struct Position {
  double longitude = 0;  // degrees, east positive, -180 to 180
  double latitude = 0;   // degrees, north positive
};
using Positions = std::vector<Position>;

// The parts of a line, in its order.
std::vector<Positions> SplitLineAtAntimeridian(const Positions& line);

// The parts of an area bounded by one closed ring (first position again at
// its end), each a closed ring, counter-clockwise. None for a ring of fewer
// than three distinct positions.
std::vector<Positions> SplitAreaAtAntimeridian(const Positions& ring);

}  // namespace quelin
