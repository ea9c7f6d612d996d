#include "PathFiles.h"

#include <array>
#include <cstdio>

#include "FixedText.h"

namespace quelin {

namespace {

constexpr int kPositionDecimals = 6;

// A JSON string: the names and values here are plain, but a quote, a
// backslash or a control character would still be written safely.
std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20) {
      std::array<char, 8> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\u%04x", byte);
      quoted += escaped.data();
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

std::string JsonPosition(const Position& p) {
  return '[' + FixedText(p.longitude, kPositionDecimals) + ',' +
         FixedText(p.latitude, kPositionDecimals) + ']';
}

std::string JsonPositions(const Positions& positions) {
  std::string text = "[";
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (i > 0) text += ',';
    text += JsonPosition(positions[i]);
  }
  return text + ']';
}

std::string JsonGeometry(const Feature& feature) {
  const std::vector<Positions>& parts = feature.parts;
  switch (feature.shape) {
    case Feature::Shape::Point:
      return R"({"type":"Point","coordinates":)" + JsonPosition(parts.front().front()) + '}';
    case Feature::Shape::Lines: {
      if (parts.size() == 1) {
        return R"({"type":"LineString","coordinates":)" + JsonPositions(parts.front()) + '}';
      }
      std::string lines;
      for (const Positions& part : parts) {
        if (!lines.empty()) lines += ',';
        lines += JsonPositions(part);
      }
      return R"({"type":"MultiLineString","coordinates":[)" + lines + "]}";
    }
    case Feature::Shape::Areas: {
      if (parts.size() == 1) {
        return R"({"type":"Polygon","coordinates":[)" + JsonPositions(parts.front()) + "]}";
      }
      std::string areas;
      for (const Positions& ring : parts) {
        areas += (areas.empty() ? "[" : ",[") + JsonPositions(ring) + ']';
      }
      return R"({"type":"MultiPolygon","coordinates":[)" + areas + "]}";
    }
  }
  return "null";
}

std::string XmlText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '&':
        escaped += "&amp;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string KmlCoordinates(const Positions& positions) {
  std::string text = "<coordinates>";
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (i > 0) text += ' ';
    text += FixedText(positions[i].longitude, kPositionDecimals) + ',' +
            FixedText(positions[i].latitude, kPositionDecimals);
  }
  return text + "</coordinates>";
}

std::string KmlGeometry(const Feature& feature) {
  std::string geometry;
  for (const Positions& part : feature.parts) {
    switch (feature.shape) {
      case Feature::Shape::Point:
        geometry += "<Point>" + KmlCoordinates(part) + "</Point>";
        break;
      case Feature::Shape::Lines:
        geometry +=
            "<LineString><tessellate>1</tessellate>" + KmlCoordinates(part) + "</LineString>";
        break;
      case Feature::Shape::Areas:
        geometry += "<Polygon><tessellate>1</tessellate><outerBoundaryIs><LinearRing>" +
                    KmlCoordinates(part) + "</LinearRing></outerBoundaryIs></Polygon>";
        break;
    }
  }
  return feature.parts.size() > 1 ? "<MultiGeometry>" + geometry + "</MultiGeometry>" : geometry;
}

// The style of each kind of feature: lines in red and orange, the path a
// translucent red, points small.
std::string KmlStyleOf(const Feature& feature) {
  if (feature.shape == Feature::Shape::Areas) return "#path";
  if (feature.shape == Feature::Shape::Point) return "#point";
  if (feature.name == "central line") return "#central";
  if (feature.name.find("partial") != std::string::npos) return "#partial";
  return "#limit";
}

constexpr const char* kKmlStyles =
    "<Style id=\"central\"><LineStyle><color>ff0000c0</color><width>2</width></LineStyle>"
    "</Style>\n"
    "<Style id=\"limit\"><LineStyle><color>ff0040ff</color><width>1.5</width></LineStyle>"
    "</Style>\n"
    "<Style id=\"partial\"><LineStyle><color>ff00a0ff</color><width>1</width></LineStyle>"
    "</Style>\n"
    "<Style id=\"path\"><LineStyle><color>ff0040ff</color></LineStyle>"
    "<PolyStyle><color>500000ff</color></PolyStyle></Style>\n"
    "<Style id=\"point\"><IconStyle><scale>0.6</scale></IconStyle></Style>\n";

}  // namespace

std::string GeoJsonText(const FeatureCollection& collection) {
  std::string text = "{\"type\":\"FeatureCollection\",\"name\":" + JsonString(collection.title) +
                     ",\"features\":[\n";
  for (std::size_t i = 0; i < collection.features.size(); ++i) {
    const Feature& feature = collection.features[i];
    text += "{\"type\":\"Feature\",\"properties\":{\"name\":" + JsonString(feature.name);
    for (const FeatureProperty& p : feature.properties) {
      text += ',' + JsonString(p.key) + ':' + (p.number ? p.value : JsonString(p.value));
    }
    text += "},\"geometry\":" + JsonGeometry(feature) + '}';
    text += i + 1 < collection.features.size() ? ",\n" : "\n";
  }
  return text + "]}\n";
}

std::string KmlText(const FeatureCollection& collection) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>" +
      XmlText(collection.title) + "</name>\n" + kKmlStyles;
  for (const Feature& feature : collection.features) {
    text += "<Placemark><name>" + XmlText(feature.name) + "</name><styleUrl>" +
            KmlStyleOf(feature) + "</styleUrl>";
    if (!feature.properties.empty()) {
      text += "<ExtendedData>";
      for (const FeatureProperty& p : feature.properties) {
        text +=
            "<Data name=\"" + XmlText(p.key) + "\"><value>" + XmlText(p.value) + "</value></Data>";
      }
      text += "</ExtendedData>";
    }
    text += KmlGeometry(feature) + "</Placemark>\n";
  }
  return text + "</Document>\n</kml>\n";
}

}  // namespace quelin
