// What --eclipse-path DATE reads: shared by quelin, which writes GeoJSON and
// KML, and quelin-map, which draws the map (the eclipse itself:
// almanac/EclipseOfDay.h).
#pragma once

#include <optional>
#include <string>

#include "CommandLine.h"
#include "EventArguments.h"

namespace quelin {

// What the file of --output is, by its ending; GeoJSON on standard output
// without one.
enum class PathFileKind { GeoJson, Kml, Svg, Png };

struct EclipsePathSetting {
  CalendarDay date;  // of UT
  std::optional<ephemeris::precise::GroundPlace> place;
  std::optional<double> heightMetres;
  PathFileKind kind = PathFileKind::GeoJson;
  std::optional<std::string> output;
};

// The messages of a refusal in the order of the arguments: the date, the
// place, the height, the file.
Result<EclipsePathSetting, Refusal> ReadEclipsePathSetting(const CommandLine& line);

// Whether quelin-map carries out the form: an SVG or PNG map.
bool DrawsMap(const CommandLine& line);

}  // namespace quelin
