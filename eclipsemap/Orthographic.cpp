/*
 * Turns latitudes and longitudes in degrees into points on a unit disc. The constructor keeps the
 * sine, cosine and longitude of the view's centre, and Project works from these, adding a depth
 * that tells the near side from the far. Visible drops a point of negative depth where OnDisc
 * moves it to the limb, and VisibleRuns builds its lines on Visible.
 */
#include "Orthographic.h"

#include <cmath>
#include <numbers>

namespace eclipsemap {

namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
}

Orthographic::Orthographic(double centreLatitude, double centreLongitude)
    : sinCentre_(std::sin(centreLatitude * kRadiansPerDegree)),
      cosCentre_(std::cos(centreLatitude * kRadiansPerDegree)),
      centreLongitude_(centreLongitude * kRadiansPerDegree) {}

Orthographic::Projected Orthographic::Project(double latitude, double longitude) const {
  const double phi = latitude * kRadiansPerDegree;
  const double east = longitude * kRadiansPerDegree - centreLongitude_;
  const double cosPhi = std::cos(phi);
  const double sinPhi = std::sin(phi);
  return {{cosPhi * std::sin(east), cosCentre_ * sinPhi - sinCentre_ * cosPhi * std::cos(east)},
          sinCentre_ * sinPhi + cosCentre_ * cosPhi * std::cos(east)};
}

std::optional<PlanePoint> Orthographic::Visible(double latitude, double longitude) const {
  const Projected p = Project(latitude, longitude);
  if (p.depth < 0) return std::nullopt;
  return p.point;
}

PlanePoint Orthographic::OnDisc(double latitude, double longitude) const {
  const Projected p = Project(latitude, longitude);
  if (p.depth >= 0) return p.point;
  const double length = std::hypot(p.point.x, p.point.y);
  // The point opposite the centre projects to length zero and has no direction to the limb, so the
  // top of the disc stands in for a division by zero.
  if (!(length > 0)) return {0, 1};
  return {p.point.x / length, p.point.y / length};
}

std::vector<std::vector<PlanePoint>> Orthographic::VisibleRuns(
    const std::vector<std::pair<double, double>>& latitudeLongitude) const {
  std::vector<std::vector<PlanePoint>> runs;
  bool open = false;
  for (const auto& [latitude, longitude] : latitudeLongitude) {
    const std::optional<PlanePoint> point = Visible(latitude, longitude);
    if (!point) {
      open = false;
      continue;
    }
    // A hidden point only closes the run; the next is opened here by a visible one, so no run is
    // ever empty.
    if (!open) runs.emplace_back();
    open = true;
    runs.back().push_back(*point);
  }
  std::erase_if(runs, [](const std::vector<PlanePoint>& run) { return run.size() < 2; });
  return runs;
}

}  // namespace eclipsemap
