// The paths against astronomy-engine, point by point (see
// data/make-eclipse-paths-reference.js): the table holds the peer's verdict
// at points of the paths as they were drawn when it was made, so the test
// first checks that the paths still run there, then that the peer saw what
// the path says, and that a place's own circumstances are the peer's.
//
// astronomy-engine takes the Moon's radius as 1737.4 km for the umbra too,
// 0.8 km more than the canons' k (1736.6 km): its umbra is that much wider
// and its antumbra narrower, so its totality lasts longer and its
// annularity shorter, by 1 to 9 s at these places (the more, the nearer a
// limit, where the duration changes fastest). Its Moon has no light time
// (1.3 s of the Moon's motion), and its search ends a contact to about a
// second. C1 and C4 take the same 1737.4 km on both sides.
//
// The rest is the two Moons, each a truncated lunar theory: each eclipse's
// contacts part by the same few seconds at every place of its path
// (2026-08-12 ours 7 s sooner, 2023-10-14 5 s later, 2024 under 2 s), as
// their greatest instants do: ours from the canon's by -10.5 to +4.7 s
// over the six, astronomy-engine's by -1 to +4.5 s. eraMoon98 holds a few
// arc seconds, and an arc second is two seconds of the shadow's time. The
// goals are set there: 10 s for C1 and C4, 12 s for C2, C3 and the
// duration, and the table printed below says what is met.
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
constexpr double kOuterContactGoal = 10;  // seconds
constexpr double kInnerContactGoal = 12;  // seconds, C2, C3 and the duration
constexpr double kAltitudeGoal = 0.05;    // degrees
constexpr double kAzimuthGoal = 0.2;      // degrees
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
    rows.push_back({f[0],
                    f[1],
                    f[5],
                    {std::stod(f[2]), std::stod(f[3])},
                    std::stod(f[4]),
                    {f[6], f[7], f[8], f[9], f[10]},
                    std::stod(f[11]),
                    std::stod(f[12]),
                    std::stod(f[13])});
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
    if (paths.count(row.eclipse)) continue;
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

TEST(EclipsePathsReferenceTest, APlacesContactsAreThePeersWithinTheGoals) {
  const std::vector<Row> rows = Rows();
  const std::map<std::string, Traced> paths = PathsOf(rows);
  Errors outer, inner, durations, greatest, altitude, azimuth, obscuration, heights;
  int places = 0;
  for (const Row& row : rows) {
    if (!row.role.starts_with("place")) continue;
    ++places;
    const std::string where = row.eclipse + " " + std::to_string(row.place.latitude) + " " +
                              std::to_string(row.place.longitude) + " " +
                              std::to_string(row.height);
    const SolarEclipse& eclipse = paths.at(row.eclipse).eclipse;
    const SolarEclipseSight ours = SeeSolarEclipse(row.place, eclipse, row.height).value();
    ASSERT_TRUE(ours.eclipsed) << where;
    EXPECT_EQ(PeerKindOf(ours), row.kind) << where;
    for (std::size_t c = 0; c < 4; ++c) {
      const std::string& theirs = row.times[c < 2 ? c : c + 1];
      ASSERT_EQ(ours.contacts[c].has_value(), !theirs.empty()) << where << " C" << c + 1;
      if (theirs.empty()) continue;
      const double apart = SecondsApart(*ours.contacts[c], theirs);
      const bool isOuter = c == 0 || c == 3;
      EXPECT_LE(std::fabs(apart), isOuter ? kOuterContactGoal : kInnerContactGoal)
          << where << " C" << c + 1;
      (isOuter ? outer : inner).Add(std::fabs(apart));
    }
    greatest.Add(std::fabs(SecondsApart(*ours.greatest, row.times[2])));
    if (ours.durationSeconds) {
      const double theirs = (std::stod(row.times[3]) - std::stod(row.times[1])) * kSecondsPerDay;
      EXPECT_NEAR(*ours.durationSeconds, theirs, kInnerContactGoal) << where;
      durations.Add(std::fabs(*ours.durationSeconds - theirs));
    }
    EXPECT_NEAR(ours.sunAltitude, row.altitude, kAltitudeGoal) << where;
    EXPECT_NEAR(ours.sunAzimuth, row.azimuth, kAzimuthGoal) << where;
    EXPECT_NEAR(ours.obscuration, row.obscuration, kObscurationGoal) << where;
    altitude.Add(std::fabs(ours.sunAltitude - row.altitude));
    azimuth.Add(std::fabs(ours.sunAzimuth - row.azimuth));
    obscuration.Add(std::fabs(ours.obscuration - row.obscuration));
  }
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
  add("C1 and C4", outer, "%.1f / %.1f s");
  add("C2 and C3", inner, "%.1f / %.1f s");
  add("duration of the central phase", durations, "%.1f / %.1f s");
  add("greatest eclipse", greatest, "%.1f / %.1f s");
  add("the Sun's altitude at greatest eclipse", altitude, "%.3f / %.3f °");
  add("the Sun's azimuth at greatest eclipse", azimuth, "%.3f / %.3f °");
  add("obscuration at greatest eclipse", obscuration, "%.4f / %.4f");
  add("how far 2500 m moves a contact, against the peer's", heights, "%.2f / %.2f s");
  table.Publish();
}

}  // namespace
