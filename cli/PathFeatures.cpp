#include "PathFeatures.h"

#include <array>
#include <cstdio>

#include "FixedText.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

constexpr const char* kKindNames[] = {"partial", "annular", "total", "hybrid"};
constexpr int kTenthDecimals = 1;
constexpr int kMagnitudeDecimals = 4;

FeatureProperty Number(std::string key, double value, int decimals) {
  return {std::move(key), FixedText(value, decimals), true};
}
FeatureProperty Text(std::string key, std::string value) {
  return {std::move(key), std::move(value), false};
}

std::string Utc(const precise::Instant& instant) {
  return CivilClock::Universal().Iso(instant);
}

Position PositionOf(const precise::GroundPlace& place) {
  return {place.longitude, place.latitude};
}

Positions PositionsOf(const precise::PathLine& line) {
  Positions positions;
  positions.reserve(line.size());
  for (const precise::PathPoint& point : line) positions.push_back(PositionOf(point.place));
  return positions;
}

void AddLines(std::vector<Feature>& features, std::string name,
              const std::vector<precise::PathLine>& lines) {
  Feature feature{std::move(name), Feature::Shape::Lines, {}, {}};
  for (const precise::PathLine& line : lines) {
    for (Positions& part : SplitLineAtAntimeridian(PositionsOf(line))) {
      feature.parts.push_back(std::move(part));
    }
  }
  if (!feature.parts.empty()) features.push_back(std::move(feature));
}

// A point of the central line with its time, duration, width and the
// Sun's altitude there.
Feature CentralFeature(std::string name, const precise::CentralPoint& point, bool withKind) {
  Feature feature{std::move(name), Feature::Shape::Point, {{PositionOf(point.place)}}, {}};
  std::vector<FeatureProperty>& p = feature.properties;
  p.push_back(Text("time", Utc(point.instant)));
  if (withKind) p.push_back(Text("kind", kKindNames[static_cast<std::size_t>(point.kind)]));
  if (point.durationSeconds)
    p.push_back(Number("duration_s", *point.durationSeconds, kTenthDecimals));
  if (point.widthKm) p.push_back(Number("width_km", *point.widthKm, kTenthDecimals));
  p.push_back(Number("sun_altitude", point.sunAltitude, kTenthDecimals));
  return feature;
}

Feature PlaceFeature(const PlaceSeen& seen) {
  Feature feature{"place", Feature::Shape::Point, {{PositionOf(seen.place)}}, {}};
  std::vector<FeatureProperty>& p = feature.properties;
  if (seen.heightMetres) p.push_back(Number("height_m", *seen.heightMetres, 0));
  const precise::SolarEclipseSight& sight = seen.sight;
  if (!sight.eclipsed) {
    p.push_back(Text("kind", "none"));
    return feature;
  }
  constexpr const char* kLocalKinds[] = {"partial", "annular", "total", "total"};
  constexpr const char* kContactKeys[] = {"c1", "c2", "c3", "c4"};
  p.push_back(Text("kind", kLocalKinds[static_cast<std::size_t>(sight.kind)]));
  p.push_back(
      Number("magnitude", ShortOfWhole(sight.magnitude, kMagnitudeDecimals), kMagnitudeDecimals));
  p.push_back(Number("obscuration", ShortOfWhole(sight.obscuration, kMagnitudeDecimals),
                     kMagnitudeDecimals));
  for (std::size_t c = 0; c < precise::kSolarContactCount; ++c) {
    if (c == 2) p.push_back(Text("greatest", Utc(*sight.greatest)));
    if (sight.contacts[c]) p.push_back(Text(kContactKeys[c], Utc(*sight.contacts[c])));
  }
  if (sight.durationSeconds)
    p.push_back(Number("duration_s", *sight.durationSeconds, kTenthDecimals));
  p.push_back(Number("sun_altitude", sight.sunAltitude, kTenthDecimals));
  p.push_back(Number("sun_azimuth", sight.sunAzimuth, kTenthDecimals));
  return feature;
}

}  // namespace

FeatureCollection PathFeatures(const precise::SolarEclipse& eclipse,
                               const precise::SolarEclipsePath& path,
                               const std::optional<PlaceSeen>& place) {
  FeatureCollection collection{EclipseTitle(eclipse), {}};
  std::vector<Feature>& features = collection.features;
  const bool hybrid = eclipse.kind == precise::SolarEclipseKind::Hybrid;
  if (!path.centralLine.empty()) AddLines(features, "central line", {path.centralLine});
  AddLines(features, "northern limit", path.northernLimit);
  AddLines(features, "southern limit", path.southernLimit);
  Feature area{"path",
               Feature::Shape::Areas,
               SplitAreaAtAntimeridian([&] {
                 Positions ring;
                 for (const precise::GroundPlace& p : path.outline) ring.push_back(PositionOf(p));
                 return ring;
               }()),
               {Text("kind", kKindNames[static_cast<std::size_t>(eclipse.kind)])}};
  if (!area.parts.empty()) features.push_back(std::move(area));
  AddLines(features, "northern limit of the partial eclipse", path.penumbralNorthernLimit);
  AddLines(features, "southern limit of the partial eclipse", path.penumbralSouthernLimit);
  Feature greatest = CentralFeature("greatest eclipse", path.greatestEclipse, hybrid);
  greatest.properties.insert(greatest.properties.begin() + 1,
                             Number("magnitude", eclipse.magnitude, kMagnitudeDecimals));
  features.push_back(std::move(greatest));
  if (path.greatestDuration) {
    features.push_back(CentralFeature("greatest duration", *path.greatestDuration, hybrid));
  }
  for (const precise::CentralPoint& point : path.minutes) {
    features.push_back(CentralFeature("central point", point, hybrid));
  }
  if (place) features.push_back(PlaceFeature(*place));
  return collection;
}

}  // namespace quelin
