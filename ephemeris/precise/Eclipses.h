// The eclipses of the Moon and of the Sun between two instants: their kind,
// the instant of greatest eclipse, the magnitudes and contacts of a lunar
// eclipse, and where on the Earth a solar eclipse is greatest.
//
// The Earth's shadow follows Danjon's rule, as the Connaissance des Temps
// and the NASA canons of lunar eclipses compute it: the shadow is the cone
// of the Earth and the Sun (their radii and the Moon's distance along it),
// cast by an Earth whose radius at 45 degrees of latitude is enlarged by
// 1/85 for the atmosphere. The older 2 % rule enlarges the whole shadow
// instead, the penumbra by several times the atmosphere's height, which
// eclipse timings do not show.
#pragma once

#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "Instant.h"
#include "MoonEvents.h"
#include "Result.h"

namespace ephemeris::precise {

enum class LunarEclipseKind {
  Penumbral,  // the Moon passes through the penumbra only
  Partial,    // part of the Moon enters the umbra
  Total,      // all of the Moon is in the umbra at greatest eclipse
};

// The contacts of the Moon's limb with the shadow, in time order.
enum class LunarContact {
  P1,  // the Moon enters the penumbra
  U1,  // the Moon touches the umbra: the partial eclipse begins
  U2,  // the Moon is wholly in the umbra: the total eclipse begins
  U3,  // the total eclipse ends
  U4,  // the Moon leaves the umbra
  P4,  // the Moon leaves the penumbra
};
inline constexpr std::size_t kLunarContactCount = 6;

struct LunarEclipse {
  LunarEclipseKind kind = LunarEclipseKind::Penumbral;
  Instant greatest;  // the Moon's centre nearest the shadow's axis
  // The fraction of the Moon's diameter within the penumbra and within the
  // umbra at greatest eclipse: above 1 when the Moon is wholly inside,
  // negative when it stays outside.
  double penumbralMagnitude = 0;
  double umbralMagnitude = 0;
  // By LunarContact; a penumbral eclipse has P1 and P4 only, a partial one
  // no U2 and U3.
  std::array<std::optional<Instant>, kLunarContactCount> contacts;
};

enum class SolarEclipseKind {
  Partial,  // only the penumbra falls on the Earth
  Annular,  // the antumbra falls on the Earth
  Total,    // the umbra falls on the Earth
  Hybrid,   // total along part of the central line, annular along the rest
};

struct SolarEclipse {
  SolarEclipseKind kind = SolarEclipseKind::Partial;
  Instant greatest;  // the shadow's axis nearest the Earth's centre
  // The axis meets the Earth. A total or annular eclipse whose axis misses
  // the Earth while the edge of the umbra or antumbra grazes it is not
  // central.
  bool central = false;
  // How far the axis passes from the Earth's centre at greatest eclipse, in
  // equatorial radii of the Earth, south of it below zero (the almanacs'
  // gamma): central from about -0.997 to 0.997, the Earth's polar radius.
  double gamma = 0;
  // The point of greatest eclipse, geodetic degrees, north and east
  // positive: where the axis meets the Earth at greatest eclipse, or, when
  // it misses, the point of the Earth nearest it (there the Sun is on the
  // horizon).
  double latitude = 0;
  double longitude = 0;
  // The magnitude as the catalogues give it: for a central eclipse the ratio
  // of the Moon's apparent diameter to the Sun's there (at least 1 for a
  // total eclipse); otherwise the fraction of the Sun's diameter the Moon
  // covers there (above 1 where the umbra reaches the ground).
  double magnitude = 0;
  // The fraction of the Sun's disc covered there, by area.
  double obscuration = 0;
};

using Eclipse = std::variant<LunarEclipse, SolarEclipse>;

// The instant of greatest eclipse of either kind.
Instant GreatestOf(const Eclipse& eclipse);

// The radius of the Earth that casts the shadow on the Moon, km. Danjon's
// rule is the program's; a fixed height of atmosphere over the mean radius,
// as some ephemerides use, is another.
struct EarthShadowRule {
  double radiusKm;
};
inline constexpr double kEarthEquatorialRadiusKm = 6378.137;  // WGS84
// The radius at 45 degrees of latitude (the equatorial radius less half the
// flattening) enlarged by Danjon's 1/85.
inline constexpr EarthShadowRule kDanjonRule{kEarthEquatorialRadiusKm * (1 - 0.5 / 298.257) *
                                             (1 + 1.0 / 85)};

// Every eclipse whose greatest instant lies in from <= instant < to, lunar
// and solar, in time order. The outside-range error when a new or full moon
// near an end lies outside the computable years.
quelin::Result<std::vector<Eclipse>> FindEclipses(const Instant& from, const Instant& to,
                                                  const EarthShadowRule& rule = kDanjonRule);

// Whether the Moon's upper limb is above the horizon of a place (the rise
// and set convention of FindMoonOverHorizon) at the greatest instant and at
// each contact of a lunar eclipse.
struct LunarEclipseSight {
  bool atGreatest = false;
  std::array<std::optional<bool>, kLunarContactCount> atContacts;  // where there is a contact
};
quelin::Result<LunarEclipseSight> SeeLunarEclipse(const GroundPlace& place,
                                                  const LunarEclipse& eclipse);

// The contacts of the Moon's disc with the Sun's seen from a place, in time
// order.
enum class SolarContact {
  C1,  // the partial eclipse begins
  C2,  // the total or annular eclipse begins
  C3,  // the total or annular eclipse ends
  C4,  // the partial eclipse ends
};
inline constexpr std::size_t kSolarContactCount = 4;

// A solar eclipse as a place sees it, whether the Sun is up or not, and
// whether the Sun's upper limb is above the horizon at each instant (the
// sunrise and sunset convention: 34' of refraction).
struct SolarEclipseSight {
  // The Moon's disc reaches the Sun's there; nothing else is set without.
  bool eclipsed = false;
  SolarEclipseKind kind = SolarEclipseKind::Partial;  // partial, annular or total there
  std::optional<Instant> greatest;                    // the discs' centres nearest each other
  // Then: the fraction of the Sun's diameter the Moon covers (above 1 in a
  // total eclipse), and of its disc, by area.
  double magnitude = 0;
  double obscuration = 0;
  std::array<std::optional<Instant>, kSolarContactCount> contacts;  // by SolarContact
  // From C2 to C3: how long the Sun is wholly covered, or a ring.
  std::optional<double> durationSeconds;
  bool sunUpAtGreatest = false;
  std::array<std::optional<bool>, kSolarContactCount> sunUpAtContacts;
  // Where the Sun's centre stands at greatest eclipse, degrees: its altitude
  // with the refraction of a standard atmosphere (ApparentAltitude), its
  // azimuth from north through east, 0 to 360.
  double sunAltitude = 0;
  double sunAzimuth = 0;
};
// The place heightMetres above the ellipsoid (sea level). The error
// kBadWindowMessage for a place outside the latitudes.
quelin::Result<SolarEclipseSight> SeeSolarEclipse(const GroundPlace& place,
                                                  const SolarEclipse& eclipse,
                                                  double heightMetres = 0);

}  // namespace ephemeris::precise
