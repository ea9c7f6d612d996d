// The coastlines as GSHHG's low resolution holds them, and small files of
// the same layout, whole or broken: every index the reader follows is
// checked first.
#include <gtest/gtest.h>
#include <netcdf.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Coastlines.h"

namespace {

using eclipsemap::ReadCoastlines;
using eclipsemap::Shore;
using eclipsemap::ShoreChoice;

// All six levels and no least area, so that the choice itself leaves nothing out.
const ShoreChoice kEverything{{1, 2, 3, 4, 5, 6}, 0};

TEST(CoastlinesTest, TheLowResolutionShoresOfTheWorld) {
  const auto all = ReadCoastlines(eclipsemap::kLowResolutionCoastlines, kEverything);
  ASSERT_TRUE(all) << all.error().message;
  const auto sea = ReadCoastlines(eclipsemap::kLowResolutionCoastlines, {{1}, 0});
  const auto greatLakes = ReadCoastlines(eclipsemap::kLowResolutionCoastlines, {{2}, 5000});
  const auto lakes = ReadCoastlines(eclipsemap::kLowResolutionCoastlines, {{2}, 0});
  ASSERT_TRUE(sea && greatLakes && lakes);
  EXPECT_GT(sea->size(), 5000u);
  EXPECT_GT(greatLakes->size(), 10u);  // the Caspian, Victoria, the Great Lakes...
  // The limit of 5000 km squared must remove more than nine in ten of the lake shores, which shows
  // that the area is really applied.
  EXPECT_LT(greatLakes->size() * 10, lakes->size());
  // The Strait of Gibraltar between Tarifa (36.01 N, 5.60 W) and Ceuta.
  double nearest = INFINITY;
  for (const Shore& shore : *sea) {
    for (const auto& p : shore.points) {
      EXPECT_GE(p.longitude, 0);
      EXPECT_LE(p.longitude, 360);
      EXPECT_LE(std::fabs(p.latitude), 90);
      // The bins count degrees east from 0 to 360, so 5.60 W is 354.40. The distance is in plain
      // degrees, without narrowing the longitudes for the latitude, which is enough for a nearness
      // test.
      nearest = std::fmin(nearest, std::hypot(p.longitude - (360 - 5.60), p.latitude - 36.01));
    }
  }
  EXPECT_LT(nearest, 0.1);  // degrees: a few km
}

// A world of eight bins of 90 degrees, one shore in the first (the north-
// western), written as GMT lays the file out; `spoil` changes it first.
struct World {
  // The seven empty bins start at 1, one past the only segment; with a count of zero they point at
  // nothing and must still be accepted.
  std::vector<int> firstSegment = {0, 1, 1, 1, 1, 1, 1, 1};
  std::vector<short> segments = {1, 0, 0, 0, 0, 0, 0, 0};
  // The number of points sits above bit 9 and the level above bit 6, so this is 3 * 512 + 1 * 64 =
  // 1600.
  std::vector<int> info = {(3 << 9) | (1 << 6)};  // three points, level 1
  std::vector<int> firstPoint = {0};
  std::vector<int> polygon = {0};
  std::vector<double> areas = {1000};
  // Unsigned steps of the bin's side from its south-western corner.
  std::vector<short> east = {0, static_cast<short>(32768), static_cast<short>(65535)};
  // Values above 32767 do not fit a short, so the cast keeps their bits and they are stored as
  // negative numbers: 65535 becomes -1. A reader has to take them as unsigned to get the far side
  // of the bin.
  std::vector<short> north = {0, static_cast<short>(65535), 0};
  // 5400 minutes are 90 degrees, four bins around and two down, which matches the eight entries of
  // the bin arrays.
  int binMinutes = 5400;
};

class CoastlineFile : public ::testing::Test {
 protected:
  std::string Write(const World& w) {
    // The World's address goes into the name, so two that are alive together get different files.
    // Writing the same one again replaces its file, which NC_CLOBBER allows.
    const std::string path = ::testing::TempDir() + "coastlines-" +
                             std::to_string(reinterpret_cast<std::uintptr_t>(&w)) + ".nc";
    int id = 0;
    EXPECT_EQ(nc_create(path.c_str(), NC_CLOBBER, &id), NC_NOERR);
    const auto dimension = [&](const char* name, std::size_t length) {
      int d = 0;
      EXPECT_EQ(nc_def_dim(id, name, length, &d), NC_NOERR);
      return d;
    };
    const int scalar = dimension("Dimension_of_scalar", 1);
    const int bins = dimension("Dimension_of_bin_arrays", w.firstSegment.size());
    const int segments = dimension("Dimension_of_segment_arrays", w.info.size());
    const int points = dimension("Dimension_of_point_arrays", w.east.size());
    const int polygons = dimension("Dimension_of_polygon_array", w.areas.size());
    // netCDF's classic format takes definitions first and data only after nc_enddef, so the writes
    // are queued here and run once every variable is defined.
    std::vector<std::function<void()>> puts;
    const auto variable = [&](const char* name, nc_type type, int d, auto* data) {
      int v = 0;
      EXPECT_EQ(nc_def_var(id, name, type, 1, &d, &v), NC_NOERR);
      // The copy holds the data pointer, not the data, so what it points to must last until the
      // queue has run: the World's arrays and the local counts below do.
      puts.push_back([=] {
        // The put function is chosen by the element type with const removed, because the World
        // arrives as const. Whatever is neither int nor short is written as double.
        if constexpr (std::is_same_v<std::remove_const_t<std::remove_pointer_t<decltype(data)>>,
                                     int>) {
          EXPECT_EQ(nc_put_var_int(id, v, data), NC_NOERR);
        } else if constexpr (std::is_same_v<
                                 std::remove_const_t<std::remove_pointer_t<decltype(data)>>,
                                 short>) {
          EXPECT_EQ(nc_put_var_short(id, v, data), NC_NOERR);
        } else {
          EXPECT_EQ(nc_put_var_double(id, v, data), NC_NOERR);
        }
      });
    };
    // Whole-number division: 5400 gives 4 and 2, while the 4000 of a broken case gives 5 and 2,
    // whose bins cover only part of the globe and number 10 against arrays of 8.
    const int around = 360 * 60 / w.binMinutes;
    const int down = 180 * 60 / w.binMinutes;
    const int count = around * down;
    variable("Bin_size_in_minutes", NC_INT, scalar, &w.binMinutes);
    variable("N_bins_in_360_longitude_range", NC_INT, scalar, &around);
    variable("N_bins_in_180_degree_latitude_range", NC_INT, scalar, &down);
    variable("N_bins_in_file", NC_INT, scalar, &count);
    variable("Id_of_first_segment_in_a_bin", NC_INT, bins, w.firstSegment.data());
    variable("N_segments_in_a_bin", NC_SHORT, bins, w.segments.data());
    variable("Embedded_npts_levels_exit_entry_for_a_segment", NC_INT, segments, w.info.data());
    variable("Id_of_first_point_in_a_segment", NC_INT, segments, w.firstPoint.data());
    variable("Id_of_GSHHS_ID", NC_INT, segments, w.polygon.data());
    variable("The_km_squared_area_of_polygons", NC_DOUBLE, polygons, w.areas.data());
    variable("Relative_longitude_from_SW_corner_of_bin", NC_SHORT, points, w.east.data());
    variable("Relative_latitude_from_SW_corner_of_bin", NC_SHORT, points, w.north.data());
    EXPECT_EQ(nc_enddef(id), NC_NOERR);
    for (const auto& put : puts) put();
    EXPECT_EQ(nc_close(id), NC_NOERR);
    written_.push_back(path);
    return path;
  }
  void TearDown() override {
    // A path written twice is listed twice; the second removal fails and is ignored.
    for (const std::string& path : written_) std::remove(path.c_str());
  }

 private:
  std::vector<std::string> written_;
};

TEST_F(CoastlineFile, AShoreIsReadFromItsBinsCorner) {
  const World world;
  const auto shores = ReadCoastlines(Write(world), kEverything);
  ASSERT_TRUE(shores) << shores.error().message;
  ASSERT_EQ(shores->size(), 1u);
  const Shore& shore = shores->front();
  EXPECT_EQ(shore.level, 1);
  ASSERT_EQ(shore.points.size(), 3u);
  // The first bin lies from 0 to 90 E and from 0 to 90 N.
  EXPECT_DOUBLE_EQ(shore.points[0].longitude, 0);
  EXPECT_DOUBLE_EQ(shore.points[0].latitude, 0);
  // The step 32768 of 65535 is just over half of the bin's side, 45.0007 degrees, hence a
  // tolerance here and exact values at the corners.
  EXPECT_NEAR(shore.points[1].longitude, 45, 0.01);
  EXPECT_DOUBLE_EQ(shore.points[1].latitude, 90);
  EXPECT_DOUBLE_EQ(shore.points[2].longitude, 90);
  // With only level 2 chosen the one shore, of level 1, is left out: the result is an empty list
  // and not an error.
  EXPECT_TRUE(ReadCoastlines(Write(world), {{2}, 0})->empty());
}

TEST_F(CoastlineFile, ABrokenFileIsRefusedAndNamed) {
  struct Case {
    const char* what;
    std::function<void(World&)> spoil;
    const char* says;
  };
  // Each case breaks one rule of the layout. The file has three points and one segment, so a start
  // of 1 with three points ends at 4, and bin 3, starting at 1 with two segments, ends at 3.
  const Case cases[] = {
      {"points beyond the file", [](World& w) { w.firstPoint = {1}; },
       "has a segment whose points lie outside the file"},
      {"more points than there are", [](World& w) { w.info = {(9 << 9) | (1 << 6)}; },
       "has a segment whose points lie outside the file"},
      {"a negative start", [](World& w) { w.firstPoint = {-1}; },
       "has a segment whose points lie outside the file"},
      {"segments beyond the file", [](World& w) { w.segments[3] = 2; },
       "has a bin whose segments lie outside the file"},
      {"bins that miss the Earth", [](World& w) { w.binMinutes = 4000; },
       "has bins that do not tile the Earth"},
      {"a lake of no polygon",
       [](World& w) {
         // The level is raised to 2 because the least area concerns lakes and not the sea's
         // shores; polygon 7 is then looked for among a single area.
         w.info = {(3 << 9) | (2 << 6)};
         w.polygon = {7};
       },
       "has a segment of a polygon it does not hold"},
  };
  for (const Case& c : cases) {
    // A fresh World for each case keeps one case's damage out of the next, so the message can only
    // come from its own.
    World world;
    c.spoil(world);
    const auto shores = ReadCoastlines(Write(world), kEverything);
    ASSERT_FALSE(shores) << c.what;
    EXPECT_NE(shores.error().message.find(c.says), std::string::npos)
        << c.what << ": " << shores.error().message;
  }
  const auto missing = ReadCoastlines(::testing::TempDir() + "no-such-coastlines.nc", kEverything);
  ASSERT_FALSE(missing);
  // A file that is not there must lead the user to the package that installs it.
  EXPECT_NE(missing.error().message.find("gmt-gshhg-low"), std::string::npos);
}

}  // namespace
