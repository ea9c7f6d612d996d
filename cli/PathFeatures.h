// The path of a solar eclipse as named features on the Earth, the one
// model that the GeoJSON and the KML writers and a viewer's list read: the
// central line, the limits of the umbral path and of the partial eclipse,
// the path itself, greatest eclipse and greatest duration, a point on the
// central line for each minute, and with --at the place, each with what a
// traveller wants to know of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "EclipseOfDay.h"
#include "MapGeometry.h"

namespace quelin {

// A property's value, as JSON writes it: a number is written as it is, a
// text in quotes.
struct FeatureProperty {
  std::string key;
  std::string value;
  bool number = false;
};

struct Feature {
  std::string name;  // what it is: "central line", "northern limit", ...
  enum class Shape { Point, Lines, Areas } shape = Shape::Point;
  // A point's one position; a line's parts; an area's rings, each closed
  // and counter-clockwise. Each part within -180 to 180 degrees.
  std::vector<Positions> parts;
  std::vector<FeatureProperty> properties;  // after the name
};

struct FeatureCollection {
  std::string title;  // "Total solar eclipse of 2027-08-02"
  std::vector<Feature> features;
};

// Times in UT to the second (2027-08-02T10:07:50Z). Features without a
// position (no central line where the axis misses the Earth) are left out.
FeatureCollection PathFeatures(const ephemeris::precise::SolarEclipse& eclipse,
                               const ephemeris::precise::SolarEclipsePath& path,
                               const std::optional<PlaceSeen>& place);

}  // namespace quelin
