// The Moon's shadow over the hours of one solar eclipse, on its fitted
// path: the shadow's axis and cones at a time, where a line meets the
// Earth, and places on the ground in the path's frame and in degrees.
//
// The shadow runs along the line from the apparent Sun through the Moon
// (the apparent places: the light that falls on the Earth now). The Earth
// is the WGS84 ellipsoid, made a sphere by stretching the polar axis of the
// equator of date, where a line meets it by a quadratic.
#pragma once

#include "EclipseGeometry.h"
#include "GroundPlace.h"

namespace ephemeris::precise {

// The shadow's axis at one time: from the Moon's centre towards the Earth.
// Places in km on the path's axes.
struct MoonShadow {
  Vector moon;
  Vector sun;
  Vector direction;  // unit
  double sunFromMoon;

  // The radius of the umbra (below zero: of the antumbra) and of the
  // penumbra this far from the Moon along the axis, km.
  double UmbraAt(double along) const;
  double PenumbraAt(double along) const;
  // The Earth's centre's distance from the axis, km.
  double Miss() const;
  // How far a place lies along the axis from the Moon, and from the axis.
  double AlongOf(const Vector& place) const;
  double OffAxisOf(const Vector& place) const;
};

MoonShadow MoonShadowAt(const EclipsePath& path, double days);

// The edge of which shadow: the umbra's (or antumbra's), which bounds the
// total or annular eclipse, or the penumbra's, which bounds the partial one.
enum class ShadowEdge { Umbra, Penumbra };

// The shadow's radius there (the antumbra's above zero too), km.
double EdgeRadiusAt(const MoonShadow& shadow, ShadowEdge edge, double along);

// Where a line from a point along a direction meets the ground first.
struct LineOnGround {
  double discriminant;  // above zero when the line meets the Earth
  double along;         // how far along the direction, when it does
};
LineOnGround WhereLineMeetsGround(const Vector& from, const Vector& direction);

// The point of the ground nearest a line that misses the Earth.
Vector GroundNearestLine(const Vector& from, const Vector& direction);

// A place on the ground (heightMetres above the ellipsoid) on the path's
// axes at a time, km; and the geodetic degrees of a point there.
Vector PlaceOnPathAxes(const EclipsePath& path, double days, const GroundPlace& place,
                       double heightMetres = 0);
GroundPlace GroundPlaceOf(const EclipsePath& path, double days, const Vector& point);

// The same point of the ground, turned with the Earth from one time of the
// path to another.
Vector TurnedWithEarth(const EclipsePath& path, const Vector& point, double fromDays,
                       double toDays);

}  // namespace ephemeris::precise
