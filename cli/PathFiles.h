// The features of an eclipse's path as text: GeoJSON (RFC 7946) for map
// programs and scripts, KML for globe viewers.
#pragma once

#include <string>

#include "PathFeatures.h"

namespace quelin {

// A FeatureCollection, one feature a line, positions [longitude, latitude]
// to six decimals (a tenth of a metre); each feature's properties begin
// with its name.
std::string GeoJsonText(const FeatureCollection& collection);

// A KML 2.2 document: a Placemark a feature, the lines and the path drawn
// on the ground, the properties as ExtendedData.
std::string KmlText(const FeatureCollection& collection);

}  // namespace quelin
