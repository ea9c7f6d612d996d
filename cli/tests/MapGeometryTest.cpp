// Lines and areas cut at the antimeridian as RFC 7946 asks, made of small
// figures whose parts can be worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MapGeometry.h"

namespace {

using quelin::Position;
using quelin::Positions;
using quelin::SplitAreaAtAntimeridian;
using quelin::SplitLineAtAntimeridian;

double SignedArea(const Positions& ring) {
  double twice = 0;
  for (std::size_t i = 1; i < ring.size(); ++i) {
    twice += ring[i - 1].longitude * ring[i].latitude - ring[i].longitude * ring[i - 1].latitude;
  }
  return twice / 2;
}

double TotalArea(const std::vector<Positions>& parts) {
  double area = 0;
  for (const Positions& part : parts) area += SignedArea(part);
  return area;
}

// Every part closed, counter-clockwise, within -180 to 180, no edge longer
// than half a turn of longitude but one along a pole.
void ExpectRfcRings(const std::vector<Positions>& parts, const std::string& what) {
  for (const Positions& ring : parts) {
    ASSERT_GE(ring.size(), 4u) << what;
    EXPECT_EQ(ring.front().longitude, ring.back().longitude) << what;
    EXPECT_EQ(ring.front().latitude, ring.back().latitude) << what;
    EXPECT_GT(SignedArea(ring), 0) << what;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      EXPECT_LE(std::fabs(ring[i].longitude), 180) << what;
      const bool alongPole =
          i > 0 && std::fabs(ring[i].latitude) == 90 && std::fabs(ring[i - 1].latitude) == 90;
      if (i > 0 && !alongPole) {
        EXPECT_LE(std::fabs(ring[i].longitude - ring[i - 1].longitude), 180) << what;
      }
    }
  }
}

TEST(MapGeometryTest, ALineIsCutWhereItCrossesTheAntimeridian) {
  EXPECT_EQ(SplitLineAtAntimeridian({{10, 0}, {20, 10}}).size(), 1u);
  // From 170 E to 170 W: the crossing halfway, at latitude 5.
  const std::vector<Positions> parts = SplitLineAtAntimeridian({{170, 0}, {-170, 10}});
  ASSERT_EQ(parts.size(), 2u);
  ASSERT_EQ(parts[0].size(), 2u);
  EXPECT_DOUBLE_EQ(parts[0][1].longitude, 180);
  EXPECT_DOUBLE_EQ(parts[0][1].latitude, 5);
  EXPECT_DOUBLE_EQ(parts[1][0].longitude, -180);
  EXPECT_DOUBLE_EQ(parts[1][0].latitude, 5);
  EXPECT_DOUBLE_EQ(parts[1][1].longitude, -170);
  // Westwards, and back again: three parts.
  EXPECT_EQ(SplitLineAtAntimeridian({{-170, 0}, {170, 0}, {160, 5}, {-175, 10}}).size(), 3u);
}

struct AreaCase {
  const char* what;
  Positions ring;
  std::size_t parts;
  double area;  // square degrees of longitude and latitude
};

TEST(MapGeometryTest, AnAreaIsCutIntoCounterClockwiseRingsWithinTheLongitudes) {
  const AreaCase cases[] = {
      {"a square east of Greenwich", {{10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 0}}, 1, 100},
      {"the same square clockwise", {{10, 0}, {10, 10}, {20, 10}, {20, 0}, {10, 0}}, 1, 100},
      {"a square over the antimeridian",
       {{170, 0}, {-170, 0}, {-170, 10}, {170, 10}, {170, 0}},
       2,
       200},
      // A U open to the west whose arms cross the antimeridian: the arms are
      // two pieces east of it, the bend one west.
      {"a U over the antimeridian",
       {{170, 0},
        {-170, 0},
        {-170, 30},
        {170, 30},
        {170, 20},
        {-175, 20},
        {-175, 10},
        {170, 10},
        {170, 0}},
       3,
       20 * 30 - 15 * 10},
      // Around the north pole, everything north of 80 degrees.
      {"a ring around the pole", {{0, 80}, {90, 80}, {180, 80}, {-90, 80}, {0, 80}}, 1, 360 * 10},
  };
  for (const AreaCase& c : cases) {
    const std::vector<Positions> parts = SplitAreaAtAntimeridian(c.ring);
    EXPECT_EQ(parts.size(), c.parts) << c.what;
    EXPECT_NEAR(TotalArea(parts), c.area, 1e-9) << c.what;
    ExpectRfcRings(parts, c.what);
  }
  EXPECT_TRUE(SplitAreaAtAntimeridian({{0, 0}, {1, 1}, {0, 0}}).empty());
}

}  // namespace
