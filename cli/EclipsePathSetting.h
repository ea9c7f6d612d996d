// What --eclipse-path DATE reads, and the eclipse it draws: shared by quelin,
// which writes GeoJSON and KML, and quelin-map, which draws the map.
#pragma once

#include <optional>
#include <string>

#include "CommandLine.h"
#include "EventArguments.h"
#include "PathFeatures.h"
#include "ShadowPath.h"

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

struct TracedEclipse {
  ephemeris::precise::SolarEclipse eclipse;
  ephemeris::precise::SolarEclipsePath path;
  std::optional<PlaceSeen> place;
};

// The total, annular or hybrid eclipse of the Sun greatest on that day, its
// path and what the place sees; a message naming what there is instead.
Result<TracedEclipse, Refusal> TraceEclipseOfDay(const EclipsePathSetting& setting);

}  // namespace quelin
