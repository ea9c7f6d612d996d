// The paths of six central eclipses of the 2020s against the catalogue, and
// against themselves: every point of the central line sees the central phase
// for as long as the path says, and the limits are where it begins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FigureTable.h"
#include "ShadowPath.h"
#include "SolarEclipseCases.h"

namespace {

using ephemeris::precise::CentralPoint;
using ephemeris::precise::GroundPlace;
using ephemeris::precise::PathLine;
using ephemeris::precise::SeeSolarEclipse;
using ephemeris::precise::SolarEclipse;
using ephemeris::precise::SolarEclipseKind;
using ephemeris::precise::SolarEclipsePath;
using ephemeris::precise::SolarEclipseSight;
using ephemeris::precise::TraceSolarEclipsePath;
using ephemeris::precise::testing::CatalogueEclipses;
using ephemeris::precise::testing::KmApart;
using ephemeris::precise::testing::Moved;
using ephemeris::precise::testing::SolarEclipseOf;

constexpr double kWidthShare = 0.02;          // of the catalogue's width
constexpr double kDurationSeconds = 2;        // from the catalogue's duration
constexpr double kAcrossLimitKm = 10;         // inside and outside each limit
constexpr double kSameDurationSeconds = 0.2;  // a point's duration, computed twice

// The central line's point nearest a place.
GroundPlace NearestOnLine(const PathLine& line, const GroundPlace& place) {
  GroundPlace nearest = line.front().place;
  for (const auto& point : line) {
    if (KmApart(point.place, place) < KmApart(nearest, place)) nearest = point.place;
  }
  return nearest;
}

struct Traced {
  std::string date;
  SolarEclipse eclipse;
  SolarEclipsePath path;
};

const std::vector<Traced>& CentralPaths() {
  static const std::vector<Traced> paths = [] {
    std::vector<Traced> traced;
    for (const auto& row : CatalogueEclipses()) {
      if (!row.widthKm) continue;
      const SolarEclipse eclipse = row.Eclipse();
      traced.push_back({row.date, eclipse, TraceSolarEclipsePath(eclipse).value()});
    }
    return traced;
  }();
  return paths;
}

TEST(CatalogueReferenceTest, WidthAndDurationAtGreatestEclipseAreTheCataloguesWithinTheGoals) {
  const std::vector<Traced>& paths = CentralPaths();
  ASSERT_EQ(paths.size(), 6u);
  reference::FigureTable table("central-eclipses-catalogue",
                               {"eclipse", "width at greatest eclipse", "duration there"});
  std::size_t i = 0;
  for (const auto& row : CatalogueEclipses()) {
    if (!row.widthKm) continue;
    const CentralPoint& greatest = paths[i++].path.greatestEclipse;
    ASSERT_TRUE(greatest.widthKm && greatest.durationSeconds) << row.date;
    EXPECT_NEAR(*greatest.widthKm, *row.widthKm, kWidthShare * *row.widthKm) << row.date;
    EXPECT_NEAR(*greatest.durationSeconds, *row.durationSeconds, kDurationSeconds) << row.date;
    table.Add({row.date + " " + row.kind,
               reference::Printed("%.1f km (catalogue %.0f)", *greatest.widthKm, *row.widthKm),
               reference::Printed("%.1f s (catalogue %.0f)", *greatest.durationSeconds,
                                  *row.durationSeconds)});
  }
  table.Publish();
}

// Each minute's point, seen from there as a traveller would compute it.
TEST(ShadowPathTest, EveryMinuteOfTheCentralLineSeesTheCentralPhaseAsLongAsThePathSays) {
  for (const Traced& traced : CentralPaths()) {
    const SolarEclipsePath& path = traced.path;
    ASSERT_GT(path.minutes.size(), 60u) << traced.date;
    bool total = false, annular = false;
    double longest = 0;
    for (const CentralPoint& point : path.minutes) {
      const SolarEclipseSight sight = SeeSolarEclipse(point.place, traced.eclipse).value();
      const std::string where = traced.date + " " + std::to_string(point.place.latitude) + " " +
                                std::to_string(point.place.longitude);
      ASSERT_TRUE(sight.durationSeconds.has_value()) << where;
      EXPECT_EQ(sight.kind, point.kind) << where;
      EXPECT_NEAR(*sight.durationSeconds, point.durationSeconds.value(), kSameDurationSeconds)
          << where;
      (point.kind == SolarEclipseKind::Total ? total : annular) = true;
      longest = std::fmax(longest, *point.durationSeconds);
    }
    EXPECT_EQ(total, traced.eclipse.kind != SolarEclipseKind::Annular) << traced.date;
    EXPECT_EQ(annular, traced.eclipse.kind != SolarEclipseKind::Total) << traced.date;
    ASSERT_TRUE(path.greatestDuration.has_value()) << traced.date;
    EXPECT_GE(*path.greatestDuration->durationSeconds, longest - kSameDurationSeconds)
        << traced.date;
    EXPECT_GE(*path.greatestDuration->durationSeconds,
              *path.greatestEclipse.durationSeconds - kSameDurationSeconds)
        << traced.date;
  }
}

// Every twentieth point of each limit, where the path is wide enough that
// ten km inside is still on the limit's own side of the central line.
TEST(ShadowPathTest, TenKmInsideALimitTheCentralPhaseIsSeenAndTenKmOutsideItIsNot) {
  constexpr std::size_t kEvery = 20;
  int checked = 0;
  for (const Traced& traced : CentralPaths()) {
    for (const auto* limit : {&traced.path.northernLimit, &traced.path.southernLimit}) {
      ASSERT_EQ(limit->size(), 1u) << traced.date;
      const PathLine& line = limit->front();
      for (std::size_t i = kEvery / 2; i < line.size(); i += kEvery) {
        const GroundPlace onLimit = line[i].place;
        const GroundPlace central = NearestOnLine(traced.path.centralLine, onLimit);
        if (KmApart(onLimit, central) < 2 * kAcrossLimitKm) continue;
        const std::string where = traced.date + " " + std::to_string(onLimit.latitude) + " " +
                                  std::to_string(onLimit.longitude);
        const SolarEclipseSight inside =
            SeeSolarEclipse(Moved(onLimit, central, kAcrossLimitKm), traced.eclipse).value();
        const SolarEclipseSight outside =
            SeeSolarEclipse(Moved(onLimit, central, -kAcrossLimitKm), traced.eclipse).value();
        EXPECT_TRUE(inside.durationSeconds.has_value()) << where;
        EXPECT_TRUE(outside.eclipsed) << where;
        EXPECT_EQ(outside.kind, SolarEclipseKind::Partial) << where;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 200);
}

TEST(ShadowPathTest, TheOutlineRunsAlongBothLimitsAndIsClosed) {
  for (const Traced& traced : CentralPaths()) {
    const SolarEclipsePath& path = traced.path;
    ASSERT_GE(path.outline.size(), 4u) << traced.date;
    EXPECT_EQ(path.outline.front().latitude, path.outline.back().latitude) << traced.date;
    EXPECT_EQ(path.outline.front().longitude, path.outline.back().longitude) << traced.date;
    // Both limits whole, but for the few metres where one turns back on
    // the limb at an end.
    constexpr std::size_t kEndHooks = 8;
    const std::size_t limits =
        path.northernLimit.front().size() + path.southernLimit.front().size() + 1;
    EXPECT_LE(path.outline.size(), limits) << traced.date;
    EXPECT_GE(path.outline.size() + kEndHooks, limits) << traced.date;
    // The central line begins and ends on the limb, between the limits' ends.
    const GroundPlace first = path.centralLine.front().place;
    EXPECT_LT(KmApart(first, path.northernLimit.front().front().place), 1000) << traced.date;
    EXPECT_LT(KmApart(first, path.southernLimit.front().front().place), 1000) << traced.date;
  }
}

TEST(ShadowPathTest, APartialEclipseHasNoPathAndOneThatMissesTheEarthHasNoCentralLine) {
  const auto partial = TraceSolarEclipsePath(SolarEclipseOf(2025, 3, 29));
  ASSERT_FALSE(partial);
  EXPECT_EQ(partial.error().message, ephemeris::precise::kNoPathMessage);

  // 2043 April 9: the umbra grazes the far north-east of Siberia at sunset.
  const SolarEclipse grazing = SolarEclipseOf(2043, 4, 9);
  ASSERT_EQ(grazing.kind, SolarEclipseKind::Total);
  ASSERT_FALSE(grazing.central);
  const SolarEclipsePath path = TraceSolarEclipsePath(grazing).value();
  EXPECT_TRUE(path.centralLine.empty());
  EXPECT_TRUE(path.minutes.empty());
  EXPECT_FALSE(path.greatestDuration.has_value());
  EXPECT_TRUE(path.northernLimit.empty());
  ASSERT_EQ(path.southernLimit.size(), 1u);
  EXPECT_GT(path.outline.size(), 10u);
  EXPECT_GT(path.greatestEclipse.place.latitude, 55);
}

}  // namespace
