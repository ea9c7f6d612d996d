// Where the Moon stands and how its disc looks, against three peers (see
// data/make-moon-sight-reference.py): PyEphem and astronomy-engine within
// the goals; suncalc, which by its own account is good to a few minutes of
// arc, only loosely, as a check of the conventions (directions, signs,
// units). The test publishes its error table on docs/accuracy.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "FigureTable.h"
#include "Instants.h"
#include "MoonSight.h"
#include "PreciseEphemeris.h"
#include "ReferenceRows.h"
#include "Units.h"

namespace {

using ephemeris::precise::ComputeMoonDisc;
using ephemeris::precise::ComputeMoonSight;
using ephemeris::precise::MoonDisc;
using ephemeris::precise::MoonSight;
using ephemeris::precise::testing::Ut;

constexpr double kArcsecondsPerDegree = 3600;
constexpr double kArcminutesPerDegree = 60;
constexpr double kRadiansPerDegree = M_PI / 180;
constexpr double kFullCircle = 360;  // degrees
constexpr double kNotCompared = std::numeric_limits<double>::quiet_NaN();
// The bright limb has no direction at new and full moon: its angle is
// compared where the phase angle is this far from 0 and 180 degrees.
constexpr double kPhaseAngleMargin = 3;  // degrees
// Nor has the zenith at the zenith.
constexpr double kZenithMargin = 1;     // degrees
constexpr double kRefractionAbove = 2;  // degrees of altitude
constexpr double kNoGoal = 0;           // the peer gives no such figure

enum Peer { kPyEphem, kAstronomyEngine, kSuncalc, kPeerCount };
// Outside the modern centuries the peers' theories part (astronomy-engine
// from PyEphem by up to half a minute of arc before 1700, and suncalc's own
// Delta T ends in 1900): there ours is compared with PyEphem alone.
constexpr double kModernFrom = 1900;  // years
constexpr double kModernTo = 2101;
constexpr const char* kPeerColumns[kPeerCount] = {"pyephem_", "astronomy_engine_", "suncalc_"};
constexpr const char* kPeerNames[kPeerCount] = {"PyEphem", "astronomy-engine", "suncalc"};

// Ours at one instant and place.
struct Ours {
  MoonSight sight;
  MoonDisc disc;
};

double AngleApart(double a, double b) {
  return std::fabs(std::remainder(a - b, kFullCircle));
}

// The phase angle, from the lit fraction: (1 + cos i) / 2.
double PhaseAngle(const Ours& ours) {
  return std::acos(2 * ours.sight.illuminatedPercent / 100 - 1) / kRadiansPerDegree;
}

bool LimbHasADirection(const Ours& ours) {
  const double i = PhaseAngle(ours);
  return i > kPhaseAngleMargin && i < 180 - kPhaseAngleMargin;
}

struct Figure {
  const char* label;   // with the unit of its errors
  const char* column;  // after the peer's prefix
  double goals[kPeerCount];
  // The error in the label's unit, kNotCompared where it is not compared.
  double (*error)(const Ours& ours, double reference);
};

const Figure kFigures[] = {
    {"altitude (″)",
     "altitude",
     {20, 20, kNoGoal},
     [](const Ours& o, double r) {
       return std::fabs(o.sight.altitude - r) * kArcsecondsPerDegree;
     }},
    {"azimuth × cos altitude (″)",
     "azimuth",
     {20, 20, 60},
     [](const Ours& o, double r) {
       return AngleApart(o.sight.azimuth, r) * std::cos(o.sight.altitude * kRadiansPerDegree) *
              kArcsecondsPerDegree;
     }},
    {"apparent altitude above 2° (′)",
     "apparent_altitude",
     {kNoGoal, 1, 2},
     [](const Ours& o, double r) {
       return r > kRefractionAbove ? std::fabs(o.sight.apparentAltitude - r) * kArcminutesPerDegree
                                   : kNotCompared;
     }},
    {"distance (km)",
     "distance_km",
     {25, 25, 5},
     [](const Ours& o, double r) { return std::fabs(o.sight.distanceKm - r); }},
    {"diameter (′)",
     "diameter_arcmin",
     {0.04, 0.04, kNoGoal},
     [](const Ours& o, double r) { return std::fabs(o.sight.diameterArcmin - r); }},
    {"illuminated (points)",
     "illuminated",
     {kNoGoal, 0.05, 0.05},
     [](const Ours& o, double r) { return std::fabs(o.sight.illuminatedPercent - r); }},
    {"illuminated, PyEphem's `phase` (points)",
     "illuminated",
     {0.05, kNoGoal, kNoGoal},
     [](const Ours& o, double r) { return std::fabs(o.sight.illuminatedPercent - r); }},
    {"illuminated, PyEphem's `moon_phase` (points)",
     "moon_phase",
     {1, kNoGoal, kNoGoal},
     [](const Ours& o, double r) { return std::fabs(o.sight.illuminatedPercent - r); }},
    {"bright limb angle (°)",
     "bright_limb_angle",
     {0.2, 0.2, kNoGoal},
     [](const Ours& o, double r) {
       return LimbHasADirection(o) ? AngleApart(o.sight.brightLimbAngle, r) : kNotCompared;
     }},
    {"bright limb angle of the disc (°)",
     "disc_bright_limb_angle",
     {kNoGoal, 0.2, 0.2},
     [](const Ours& o, double r) {
       return LimbHasADirection(o) ? AngleApart(o.disc.brightLimbAngle, r) : kNotCompared;
     }},
    {"parallactic angle (°)",
     "parallactic_angle",
     {0.2, 0.2, 1},
     [](const Ours& o, double r) {
       return 90 - o.sight.altitude > kZenithMargin ? AngleApart(o.sight.parallacticAngle, r)
                                                    : kNotCompared;
     }},
    {"libration in longitude (°)",
     "libration_longitude",
     {0.05, 0.05, kNoGoal},
     [](const Ours& o, double r) { return std::fabs(o.sight.librationLongitude - r); }},
    {"libration in latitude (°)",
     "libration_latitude",
     {0.05, 0.05, kNoGoal},
     [](const Ours& o, double r) { return std::fabs(o.sight.librationLatitude - r); }},
};

using reference::Errors;

TEST(MoonSightReferenceTest, FiguresAreThePeersWithinTheGoals) {
  const std::vector<std::string> header =
      reference::FieldsOf(reference::HeaderOf(MOON_SIGHT_REFERENCE));
  std::map<std::string, std::size_t> columnOf;
  for (std::size_t i = 0; i < header.size(); ++i) columnOf[header[i]] = i;
  const std::vector<std::string> rows = reference::RowsOf(MOON_SIGHT_REFERENCE);
  ASSERT_GE(rows.size(), 200u);

  // Per figure: each peer over the modern centuries, then PyEphem over the others.
  constexpr int kOtherYears = kPeerCount;
  Errors errors[std::size(kFigures)][kPeerCount + 1];
  for (const std::string& line : rows) {
    const std::vector<std::string> fields = reference::FieldsOf(line);
    ASSERT_EQ(fields.size(), header.size()) << line;
    const auto value = [&](const std::string& column) {
      return std::stod(fields.at(columnOf.at(column)));
    };
    const double latitude = value("latitude");
    const double longitude = value("longitude");
    const double julianDay = value("julian_day_ut");
    const std::string where = fields[0] + " " + fields[1] + " " + fields[2];
    const ephemeris::precise::Instant instant = Ut(julianDay);
    // The same time scale as the reference.
    EXPECT_NEAR(instant.DeltaTDays() * quelin::kSecondsPerDay, value("delta_t"), 1e-3) << where;
    const Ours ours{ComputeMoonSight({latitude, longitude}, instant).value(),
                    ComputeMoonDisc(instant).value()};
    const double year = ephemeris::precise::DecimalYear(julianDay);
    const bool modern = year >= kModernFrom && year < kModernTo;

    for (std::size_t f = 0; f < std::size(kFigures); ++f) {
      const Figure& figure = kFigures[f];
      for (int peer = 0; peer < kPeerCount; ++peer) {
        if (figure.goals[peer] == kNoGoal || (!modern && peer != kPyEphem)) continue;
        const std::string column = std::string(kPeerColumns[peer]) + figure.column;
        ASSERT_TRUE(columnOf.count(column)) << column;
        const double e = figure.error(ours, value(column));
        if (std::isnan(e)) continue;
        EXPECT_LE(e, figure.goals[peer])
            << figure.label << " against " << kPeerNames[peer] << " at " << where;
        errors[f][modern ? peer : kOtherYears].Add(e);
      }
    }
  }

  reference::FigureTable table(
      "moon-sight",
      {"figure", "PyEphem, 1900–2100", "astronomy-engine, 1900–2100", "suncalc, 1900–2100",
       "PyEphem, 1600–1899 and 2101–2200", "goals: PyEphem, astronomy-engine, suncalc"});
  for (std::size_t f = 0; f < std::size(kFigures); ++f) {
    std::vector<std::string> cells{kFigures[f].label};
    for (const Errors& e : errors[f]) {
      cells.push_back(e.count == 0
                          ? "–"
                          : reference::Printed("%.2g / %.2g (%d)", e.maximum, e.Mean(), e.count));
    }
    std::string goals;
    for (double goal : kFigures[f].goals) {
      goals += (goals.empty() ? "" : ", ") +
               (goal == kNoGoal ? std::string("–") : reference::Printed("%g", goal));
    }
    cells.push_back(goals);
    table.Add(std::move(cells));
  }
  table.Publish();
}

}  // namespace
