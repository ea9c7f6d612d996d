// Carrying out --eclipse-path DATE as GeoJSON or KML; quelin-map draws the map.
#pragma once

#include <ostream>

#include "CommandLine.h"

namespace quelin {

// The file to --output (replaced whole) or standard output; refusals to
// err, one message a line; the exit status.
int RunEclipsePath(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace quelin
