// The Earth as seen from far above one point of it (the orthographic
// projection): the hemisphere around that point on a disc of unit radius,
// north up, what lies beyond the limb hidden.
#pragma once

#include <optional>
#include <vector>

namespace eclipsemap {

struct PlanePoint {
  double x = 0;  // east, radii of the disc
  double y = 0;  // north
};

class Orthographic {
 public:
  Orthographic(double centreLatitude, double centreLongitude);

  // Where a place (degrees) shows, or none beyond the limb.
  std::optional<PlanePoint> Visible(double latitude, double longitude) const;
  // The same, a place beyond the limb drawn onto it, so that an area that
  // runs over the limb is cut there.
  PlanePoint OnDisc(double latitude, double longitude) const;

  // A line's runs in sight, each of two points or more.
  std::vector<std::vector<PlanePoint>> VisibleRuns(
      const std::vector<std::pair<double, double>>& latitudeLongitude) const;

 private:
  struct Projected {
    PlanePoint point;
    double depth;  // above zero on the near side
  };
  Projected Project(double latitude, double longitude) const;

  double sinCentre_;
  double cosCentre_;
  double centreLongitude_;  // radians
};

}  // namespace eclipsemap
