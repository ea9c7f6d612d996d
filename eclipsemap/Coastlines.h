// The world's coastlines from GSHHG (Wessel and Smith), as GMT bins them in
// netCDF: Debian's gmt-gshhg-low installs the low resolution. Read through
// libnetcdf; every index and count of the file is checked against the
// arrays it points into before it is used.
#pragma once

#include <string>
#include <vector>

#include "Result.h"

namespace eclipsemap {

struct GeoPoint {
  double longitude = 0;  // degrees east, 0 to 360 as the bins hold them
  double latitude = 0;
};

// A piece of shoreline within one bin of the file, in its order.
struct Shore {
  int level = 0;  // 1 land and sea, 2 lakes, 3 islands in lakes, 4 ponds, 5 and 6 Antarctica
  std::vector<GeoPoint> points;
};

inline constexpr const char* kLowResolutionCoastlines = "/usr/share/gmt-gshhg/binned_GSHHS_l.nc";

// What to draw: the levels of shore, and the least area of a lake or an
// island in one (level 2 and above but Antarctica's), km squared, so that
// the map shows the great lakes and not every pond.
struct ShoreChoice {
  std::vector<int> levels;
  double leastInlandAreaKm2 = 0;
};

// The shores chosen, every bin. The error names the file and what is wrong
// with it (a file that is not there names the package).
quelin::Result<std::vector<Shore>> ReadCoastlines(const std::string& path,
                                                  const ShoreChoice& choice);

}  // namespace eclipsemap
