// The paths against astronomy-engine, point by point (see
// data/make-eclipse-paths-reference.js): the table holds the peer's verdict
// at points of the paths as they were drawn when it was made, so the test
// first checks that the paths still run there, then that the peer saw what
// the path says, and that a place's own circumstances are the peer's.
//
// astronomy-engine as published takes the Moon's radius as 1737.4 km for
// the umbra too, 0.8 km more than the canons' k (1736.6 km), and the Sun's
// as 695,700 km where the canons' Moon shadow takes 696,000 km: its umbra
// is wider and its antumbra narrower, so its totality lasts longer and its
// annularity shorter, by 1 to 7 s at these places (the more, the nearer a
// limit, where the duration changes fastest). The table's place_canon rows
// are the same peer with the canons' two radii, which leaves the Moons.
//
// Ours holds the canon's greatest instants to half a second (the catalogue
// test); astronomy-engine's truncated lunar theory puts its own greatest
// eclipses from the canon's by -3.8 to +4.5 s (its peak rows), and each
// eclipse's contacts part by about that at every place of its path. Its
// Moon also has no light time (1.3 s of the Moon's motion), and its search
// ends a contact to about a second. So the contacts are held twice: against
// the peer as published (7 s for C1 and C4, 8 s for C2, C3 and the
// duration), and against the peer with the canons' radii less its own
// eclipse's offset from the canon (5 s and 6 s), and the tables printed
// below say what is met.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "FigureTable.h"
#include "ReferenceRows.h"
#include "ShadowPath.h"
#include "SolarEclipseCases.h"

namespace {

using ephemeris::precise::GroundPlace;
using ephemeris::precise::PathLine;
using ephemeris::precise::SeeSolarEclipse;
using ephemeris::precise::SolarEclipse;
using ephemeris::precise::SolarEclipseKind;
using ephemeris::precise::SolarEclipsePath;
using ephemeris::precise::SolarEclipseSight;
using ephemeris::precise::testing::CatalogueEclipse;
using ephemeris::precise::testing::CatalogueEclipses;
using ephemeris::precise::testing::CatalogueRowOf;
using ephemeris::precise::testing::KmApart;
using reference::Errors;
using reference::FigureTable;
using reference::Printed;

std::string MaxMean(const Errors& e, const char* format) {
  return Printed(format, e.maximum, e.Mean());
}

constexpr double kSecondsPerDay = 86400;
constexpr double kStillOnTheLineKm =
    1;  // the path may move this much before the table is made anew
constexpr double kAcrossKm = 10;
constexpr double kOuterContactGoal = 7;       // seconds, against the peer as published
constexpr double kInnerContactGoal = 8;       // seconds, C2, C3 and the duration
constexpr double kCanonOuterContactGoal = 5;  // seconds, against the peer with the canons'
constexpr double kCanonInnerContactGoal = 6;  // radii, less its own offset
constexpr double kAltitudeGoal = 0.05;        // degrees
constexpr double kAzimuthGoal = 0.2;          // degrees
constexpr double kObscurationGoal = 0.01;
constexpr double kHeightGoal = 0.5;  // seconds: what 2500 m changes, against the peer's

struct Row {
  std::string eclipse, role, kind;
  GroundPlace place;
  double height;
  std::vector<std::string> times;  // c1, c2, greatest, c3, c4
  double altitude, azimuth, obscuration;
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const std::string& text : reference::RowsOf(SOLAR_ECLIPSE_PATHS_REFERENCE)) {
    const std::vector<std::string> f = reference::FieldsOf(text);
    EXPECT_EQ(f.size(), 14u) << text;
    if (f.size() != 14) continue;
    // A peak row has no place's figures.
    const auto number = [](const std::string& text) {
      return text.empty() ? std::nan("") : std::stod(text);
    };
    rows.push_back({f[0],
                    f[1],
                    f[5],
                    {std::stod(f[2]), std::stod(f[3])},
                    std::stod(f[4]),
                    {f[6], f[7], f[8], f[9], f[10]},
                    number(f[11]),
                    number(f[12]),
                    number(f[13])});
  }
  return rows;
}

double KmFromLines(const std::vector<PathLine>& lines, const GroundPlace& place) {
  double nearest = INFINITY;
  for (const PathLine& line : lines) {
    for (std::size_t i = 1; i < line.size(); ++i) {
      // The segment's points are under 25 km apart: its nearest point by
      // the triangle's sides, on the flat.
      const double a = KmApart(line[i - 1].place, place);
      const double b = KmApart(line[i].place, place);
      const double c = KmApart(line[i - 1].place, line[i].place);
      double distance = std::fmin(a, b);
      if (c > 0) {
        const double along = (a * a - b * b + c * c) / (2 * c);
        if (along > 0 && along < c) distance = std::sqrt(std::fmax(a * a - along * along, 0));
      }
      nearest = std::fmin(nearest, distance);
    }
  }
  return nearest;
}

double SecondsApart(const ephemeris::precise::Instant& ours, const std::string& theirs) {
  return (ours.TerrestrialJulianDay() - std::stod(theirs)) * kSecondsPerDay;
}

struct Traced {
  SolarEclipse eclipse;
  SolarEclipsePath path;
};

std::map<std::string, Traced> PathsOf(const std::vector<Row>& rows) {
  std::map<std::string, Traced> paths;
  for (const Row& row : rows) {
    if (row.role == "peak" || paths.count(row.eclipse)) continue;
    const SolarEclipse eclipse = ephemeris::precise::testing::SolarEclipseOf(
        std::stoi(row.eclipse.substr(0, 4)), std::stoi(row.eclipse.substr(5, 2)),
        std::stoi(row.eclipse.substr(8, 2)));
    paths.emplace(row.eclipse,
                  Traced{eclipse, ephemeris::precise::TraceSolarEclipsePath(eclipse).value()});
  }
  return paths;
}

// astronomy-engine's word for what a place sees.
std::string PeerKindOf(const SolarEclipseSight& sight) {
  constexpr const char* kNames[] = {"partial", "annular", "total", "total"};
  return kNames[static_cast<int>(sight.kind)];
}

TEST(EclipsePathsReferenceTest, ThePeerSeesTheCentralPhaseAlongTheLineAndInsideTheLimitsOnly) {
  const std::vector<Row> rows = Rows();
  const std::map<std::string, Traced> paths = PathsOf(rows);
  ASSERT_EQ(paths.size(), 6u);
  std::map<std::string, int> roles;
  Errors durations;
  for (const Row& row : rows) {
    const Traced& traced = paths.at(row.eclipse);
    const std::string where = row.eclipse + " " + row.role + " " +
                              std::to_string(row.place.latitude) + " " +
                              std::to_string(row.place.longitude);
    const bool central = row.role == "central";
    const bool inside = row.role.ends_with("_inside");
    const bool outside = row.role.ends_with("_outside");
    if (!central && !inside && !outside) continue;
    ++roles[row.role];
    const SolarEclipsePath& path = traced.path;
    if (central) {
      EXPECT_LT(KmFromLines({path.centralLine}, row.place), kStillOnTheLineKm) << where;
    } else {
      const auto& limit = row.role.starts_with("north") ? path.northernLimit : path.southernLimit;
      EXPECT_NEAR(KmFromLines(limit, row.place), kAcrossKm, kStillOnTheLineKm) << where;
    }
    // The peer's verdict, and ours.
    const SolarEclipseSight ours = SeeSolarEclipse(row.place, traced.eclipse).value();
    if (outside) {
      EXPECT_EQ(row.kind, "partial") << where;
    } else if (traced.eclipse.kind == SolarEclipseKind::Hybrid) {
      EXPECT_TRUE(row.kind == "total" || row.kind == "annular") << where << " " << row.kind;
    } else {
      EXPECT_EQ(row.kind, traced.eclipse.kind == SolarEclipseKind::Total ? "total" : "annular")
          << where;
    }
    EXPECT_EQ(PeerKindOf(ours), row.kind) << where;
    if (central && ours.durationSeconds) {
      const double theirs = (std::stod(row.times[3]) - std::stod(row.times[1])) * kSecondsPerDay;
      EXPECT_NEAR(*ours.durationSeconds, theirs, kInnerContactGoal) << where;
      durations.Add(std::fabs(*ours.durationSeconds - theirs));
    }
  }
  EXPECT_EQ(roles["central"], 240);
  EXPECT_GT(roles["north_inside"] + roles["south_inside"], 100);
  EXPECT_EQ(roles["north_inside"] + roles["south_inside"],
            roles["north_outside"] + roles["south_outside"]);
  FigureTable table("eclipse-path-points", {"figure", "points", "maximum / mean"});
  table.Add({"duration on the central line", std::to_string(durations.count),
             MaxMean(durations, "%.1f / %.1f s")});
  table.Publish();
}

// How much later than the canon each eclipse's greatest instant falls by
// the peer's own search, seconds.
std::map<std::string, double> PeerOffsetsFromTheCanon(const std::vector<Row>& rows) {
  std::map<std::string, double> offsets;
  const std::vector<CatalogueEclipse> catalogue = CatalogueEclipses();
  for (const Row& row : rows) {
    if (row.role != "peak") continue;
    const CatalogueEclipse* canon = CatalogueRowOf(catalogue, row.eclipse);
    EXPECT_NE(canon, nullptr) << row.eclipse;
    if (!canon || !canon->GreatestTdJulianDay()) continue;
    offsets[row.eclipse] =
        (std::stod(row.times[2]) - *canon->GreatestTdJulianDay()) * kSecondsPerDay;
  }
  return offsets;
}

// A place's times against one form of the peer.
struct ContactErrors {
  Errors outer, inner, durations, greatest;  // C1 and C4; C2 and C3
};

TEST(EclipsePathsReferenceTest, APlacesContactsAreThePeersWithinTheGoals) {
  const std::vector<Row> rows = Rows();
  const std::map<std::string, Traced> paths = PathsOf(rows);
  const std::map<std::string, double> offsets = PeerOffsetsFromTheCanon(rows);
  EXPECT_EQ(offsets.size(), 6u);
  ContactErrors published, canonRadii;
  Errors altitude, azimuth, obscuration, heights, peerOffsets;
  for (const auto& [eclipse, offset] : offsets) peerOffsets.Add(std::fabs(offset));
  int places = 0;
  for (const Row& row : rows) {
    const bool canon = row.role == "place_canon";
    if (!canon && row.role != "place" && row.role != "place_high") continue;
    if (!canon) ++places;
    ContactErrors& errors = canon ? canonRadii : published;
    const std::string where =
        row.eclipse + " " + row.role + " " + std::to_string(row.place.latitude) + " " +
        std::to_string(row.place.longitude) + " " + std::to_string(row.height);
    const SolarEclipse& eclipse = paths.at(row.eclipse).eclipse;
    const SolarEclipseSight ours = SeeSolarEclipse(row.place, eclipse, row.height).value();
    ASSERT_TRUE(ours.eclipsed) << where;
    EXPECT_EQ(PeerKindOf(ours), row.kind) << where;
    // The peer's contacts, less its own offset from the canon for the
    // canon-radii rows.
    const double offset = canon ? offsets.at(row.eclipse) : 0;
    const double outerGoal = canon ? kCanonOuterContactGoal : kOuterContactGoal;
    const double innerGoal = canon ? kCanonInnerContactGoal : kInnerContactGoal;
    for (std::size_t c = 0; c < 4; ++c) {
      const std::string& theirs = row.times[c < 2 ? c : c + 1];
      ASSERT_EQ(ours.contacts[c].has_value(), !theirs.empty()) << where << " C" << c + 1;
      if (theirs.empty()) continue;
      const double apart = SecondsApart(*ours.contacts[c], theirs) + offset;
      const bool isOuter = c == 0 || c == 3;
      EXPECT_LE(std::fabs(apart), isOuter ? outerGoal : innerGoal) << where << " C" << c + 1;
      (isOuter ? errors.outer : errors.inner).Add(std::fabs(apart));
    }
    errors.greatest.Add(std::fabs(SecondsApart(*ours.greatest, row.times[2]) + offset));
    if (ours.durationSeconds) {
      const double theirs = (std::stod(row.times[3]) - std::stod(row.times[1])) * kSecondsPerDay;
      EXPECT_NEAR(*ours.durationSeconds, theirs, innerGoal) << where;
      errors.durations.Add(std::fabs(*ours.durationSeconds - theirs));
    }
    if (canon) continue;
    EXPECT_NEAR(ours.sunAltitude, row.altitude, kAltitudeGoal) << where;
    EXPECT_NEAR(ours.sunAzimuth, row.azimuth, kAzimuthGoal) << where;
    EXPECT_NEAR(ours.obscuration, row.obscuration, kObscurationGoal) << where;
    altitude.Add(std::fabs(ours.sunAltitude - row.altitude));
    azimuth.Add(std::fabs(ours.sunAzimuth - row.azimuth));
    obscuration.Add(std::fabs(ours.obscuration - row.obscuration));
  }
  EXPECT_EQ(canonRadii.outer.count, 40);
  EXPECT_EQ(places, 24);
  // The height: how far 2500 m moves each contact, ours against the peer's.
  std::map<std::string, const Row*> low;
  for (const Row& row : rows) {
    if (row.role == "place") low.emplace(row.eclipse + std::to_string(row.place.latitude), &row);
  }
  int high = 0;
  for (const Row& row : rows) {
    if (row.role != "place_high") continue;
    const Row& base = *low.at(row.eclipse + std::to_string(row.place.latitude));
    const SolarEclipse& eclipse = paths.at(row.eclipse).eclipse;
    const SolarEclipseSight up = SeeSolarEclipse(row.place, eclipse, row.height).value();
    const SolarEclipseSight down = SeeSolarEclipse(base.place, eclipse, 0).value();
    for (std::size_t c = 0; c < 4; ++c) {
      const std::size_t column = c < 2 ? c : c + 1;
      if (row.times[column].empty()) continue;
      const double ourMove =
          ephemeris::precise::DaysBetween(*down.contacts[c], *up.contacts[c]) * kSecondsPerDay;
      const double theirMove =
          (std::stod(row.times[column]) - std::stod(base.times[column])) * kSecondsPerDay;
      EXPECT_NEAR(ourMove, theirMove, kHeightGoal) << row.eclipse << " C" << c + 1;
      heights.Add(std::fabs(ourMove - theirMove));
    }
    ++high;
  }
  EXPECT_EQ(high, 4);
  FigureTable table("eclipse-path-places", {"figure", "count", "maximum / mean"});
  const auto add = [&](const char* what, const Errors& e, const char* format) {
    table.Add({what, std::to_string(e.count), MaxMean(e, format)});
  };
  add("C1 and C4", published.outer, "%.1f / %.1f s");
  add("C2 and C3", published.inner, "%.1f / %.1f s");
  add("duration of the central phase", published.durations, "%.1f / %.1f s");
  add("greatest eclipse", published.greatest, "%.1f / %.1f s");
  add("the Sun's altitude at greatest eclipse", altitude, "%.3f / %.3f °");
  add("the Sun's azimuth at greatest eclipse", azimuth, "%.3f / %.3f °");
  add("obscuration at greatest eclipse", obscuration, "%.4f / %.4f");
  add("how far 2500 m moves a contact, against the peer's", heights, "%.2f / %.2f s");
  add("the peer's greatest eclipse from the canon's", peerOffsets, "%.1f / %.1f s");
  add("C1 and C4, the peer with the canons' radii less its offset", canonRadii.outer,
      "%.1f / %.1f s");
  add("C2 and C3, the same", canonRadii.inner, "%.1f / %.1f s");
  add("duration of the central phase, the same", canonRadii.durations, "%.1f / %.1f s");
  add("greatest eclipse, the same", canonRadii.greatest, "%.1f / %.1f s");
  table.Publish();
}

}  // namespace
