// The map of an eclipse's path: the Earth as seen from above the point of
// greatest eclipse, its coastlines and a graticule, the limits of the
// partial eclipse, the path with its limits and central line, the points of
// greatest eclipse and of greatest duration, the place of --at; a title and
// a legend. Painted with Qt's painter into SVG or PNG.
#pragma once

#include <string>
#include <vector>

#include "Coastlines.h"
#include "EclipseOfDay.h"

namespace eclipsemap {

// The map's size in its own units: the PNG's pixels, the SVG's view box.
inline constexpr int kMapWidth = 1600;
inline constexpr int kMapHeight = 1800;

std::string RenderSvg(const quelin::TracedEclipse& traced, const std::vector<Shore>& shores);
std::string RenderPng(const quelin::TracedEclipse& traced, const std::vector<Shore>& shores);

// Where a place lies on the map, in its units (for the tests' pixels); none
// beyond the limb.
struct MapPosition {
  double x;
  double y;
};
std::optional<MapPosition> PositionOnMap(const quelin::TracedEclipse& traced, double latitude,
                                         double longitude);

}  // namespace eclipsemap
