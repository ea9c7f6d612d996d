// GMT's binned file: the world in square bins (Bin_size_in_minutes), rows
// from the north pole down, each bin a run of segments, each segment a run
// of points given as unsigned 16-bit steps of the bin's side from its
// south-west corner; a segment's npts, level, and the sides it enters and
// leaves by are packed into one integer (npts above bit 9, level in bits
// 6 to 8).
#include "Coastlines.h"

#include <netcdf.h>

#include <cstdint>
#include <type_traits>

namespace eclipsemap {

namespace {

constexpr int kPointShift = 9;
constexpr int kLevelShift = 6;
constexpr int kLevelMask = 7;
constexpr double kStepsPerSide = 65535;  // the largest unsigned 16-bit step
constexpr double kMinutesPerDegree = 60;
constexpr double kNorthPole = 90;
constexpr int kDegreesAround = 360;
constexpr const char* kPackage = "gmt-gshhg-low";
constexpr int kLakeLevel = 2;
constexpr int kAntarcticaLevel = 5;  // its ice front; 6 its grounding line

class NetcdfFile {
 public:
  explicit NetcdfFile(const std::string& path) : path_(path) {
    status_ = nc_open(path.c_str(), NC_NOWRITE, &id_);
  }
  ~NetcdfFile() {
    if (status_ == NC_NOERR) nc_close(id_);
  }
  NetcdfFile(const NetcdfFile&) = delete;
  NetcdfFile& operator=(const NetcdfFile&) = delete;

  bool Opened() const { return status_ == NC_NOERR; }
  int OpenStatus() const { return status_; }

  // A variable's values, all of them, checked to be a one-dimensional array.
  template <typename T>
  quelin::Result<std::vector<T>> Values(const char* name) const {
    int variable = 0;
    if (nc_inq_varid(id_, name, &variable) != NC_NOERR)
      return Problem("has no " + std::string(name));
    int dimensions = 0;
    if (nc_inq_varndims(id_, variable, &dimensions) != NC_NOERR || dimensions != 1) {
      return Problem(std::string(name) + " is not a list");
    }
    int dimension = 0;
    std::size_t length = 0;
    if (nc_inq_vardimid(id_, variable, &dimension) != NC_NOERR ||
        nc_inq_dimlen(id_, dimension, &length) != NC_NOERR) {
      return Problem("cannot tell how long " + std::string(name) + " is");
    }
    std::vector<T> values(length);
    int status = NC_NOERR;
    if constexpr (std::is_same_v<T, int>) {
      status = nc_get_var_int(id_, variable, values.data());
    } else if constexpr (std::is_same_v<T, double>) {
      status = nc_get_var_double(id_, variable, values.data());
    } else {
      status = nc_get_var_short(id_, variable, values.data());
    }
    if (status != NC_NOERR)
      return Problem("cannot read " + std::string(name) + ": " + nc_strerror(status));
    return values;
  }

  quelin::Error Problem(const std::string& what) const {
    return quelin::Fail("the coastlines " + path_ + " " + what);
  }

 private:
  std::string path_;
  int id_ = 0;
  int status_ = NC_NOERR;
};

// One scalar of the file, held to be positive and the size it should be.
quelin::Result<int> ScalarOf(const NetcdfFile& file, const char* name) {
  const quelin::Result<std::vector<int>> values = file.Values<int>(name);
  if (!values) return values.error();
  if (values->size() != 1 || values->front() <= 0)
    return file.Problem(std::string(name) + " is not a count");
  return values->front();
}

}  // namespace

quelin::Result<std::vector<Shore>> ReadCoastlines(const std::string& path,
                                                  const ShoreChoice& choice) {
  const NetcdfFile file(path);
  if (!file.Opened()) {
    return quelin::Fail("the map's coastlines " + path + " cannot be read (Debian package " +
                        kPackage + "): " + nc_strerror(file.OpenStatus()));
  }
  const auto binMinutes = ScalarOf(file, "Bin_size_in_minutes");
  const auto binsAround = ScalarOf(file, "N_bins_in_360_longitude_range");
  const auto binsDown = ScalarOf(file, "N_bins_in_180_degree_latitude_range");
  const auto binsInFile = ScalarOf(file, "N_bins_in_file");
  for (const auto* scalar : {&binMinutes, &binsAround, &binsDown, &binsInFile}) {
    if (!*scalar) return scalar->error();
  }
  const double side = *binMinutes / kMinutesPerDegree;  // degrees
  if (static_cast<long>(*binsAround) * *binMinutes != kDegreesAround * kMinutesPerDegree ||
      static_cast<long>(*binsAround) * *binsDown != *binsInFile) {
    return file.Problem("has bins that do not tile the Earth");
  }
  const auto firstSegment = file.Values<int>("Id_of_first_segment_in_a_bin");
  const auto segmentCounts = file.Values<short>("N_segments_in_a_bin");
  const auto segmentInfo = file.Values<int>("Embedded_npts_levels_exit_entry_for_a_segment");
  const auto firstPoint = file.Values<int>("Id_of_first_point_in_a_segment");
  const auto steps = file.Values<short>("Relative_longitude_from_SW_corner_of_bin");
  const auto rises = file.Values<short>("Relative_latitude_from_SW_corner_of_bin");
  const auto polygonOf = file.Values<int>("Id_of_GSHHS_ID");
  const auto areas = file.Values<double>("The_km_squared_area_of_polygons");
  if (!polygonOf) return polygonOf.error();
  if (!areas) return areas.error();
  if (!firstSegment) return firstSegment.error();
  if (!segmentCounts) return segmentCounts.error();
  if (!segmentInfo) return segmentInfo.error();
  if (!firstPoint) return firstPoint.error();
  if (!steps) return steps.error();
  if (!rises) return rises.error();
  const std::size_t bins = static_cast<std::size_t>(*binsInFile);
  if (firstSegment->size() != bins || segmentCounts->size() != bins ||
      firstPoint->size() != segmentInfo->size() || steps->size() != rises->size() ||
      polygonOf->size() != segmentInfo->size()) {
    return file.Problem("has lists of unequal lengths");
  }
  std::vector<Shore> shores;
  for (std::size_t bin = 0; bin < bins; ++bin) {
    const long first = (*firstSegment)[bin];
    const long count = (*segmentCounts)[bin];
    if (first < 0 || count < 0 || first + count > static_cast<long>(segmentInfo->size())) {
      return file.Problem("has a bin whose segments lie outside the file");
    }
    const double west = static_cast<double>(bin % static_cast<std::size_t>(*binsAround)) * side;
    const double south =
        kNorthPole - static_cast<double>(bin / static_cast<std::size_t>(*binsAround) + 1) * side;
    for (long s = first; s < first + count; ++s) {
      const std::uint32_t info =
          static_cast<std::uint32_t>((*segmentInfo)[static_cast<std::size_t>(s)]);
      const int level = static_cast<int>((info >> kLevelShift) & kLevelMask);
      const long points = static_cast<long>(info >> kPointShift);
      const long start = (*firstPoint)[static_cast<std::size_t>(s)];
      if (start < 0 || points < 0 || start + points > static_cast<long>(steps->size())) {
        return file.Problem("has a segment whose points lie outside the file");
      }
      bool wanted = false;
      for (int l : choice.levels) wanted = wanted || l == level;
      if (!wanted || points < 2) continue;
      if (level >= kLakeLevel && level < kAntarcticaLevel) {
        const long polygon = (*polygonOf)[static_cast<std::size_t>(s)];
        if (polygon < 0 || polygon >= static_cast<long>(areas->size())) {
          return file.Problem("has a segment of a polygon it does not hold");
        }
        if ((*areas)[static_cast<std::size_t>(polygon)] < choice.leastInlandAreaKm2) continue;
      }
      Shore shore{level, {}};
      shore.points.reserve(static_cast<std::size_t>(points));
      for (long p = start; p < start + points; ++p) {
        const auto unsignedStep = [](short step) {
          return static_cast<double>(static_cast<std::uint16_t>(step)) / kStepsPerSide;
        };
        shore.points.push_back(
            {west + unsignedStep((*steps)[static_cast<std::size_t>(p)]) * side,
             south + unsignedStep((*rises)[static_cast<std::size_t>(p)]) * side});
      }
      shores.push_back(std::move(shore));
    }
  }
  return shores;
}

}  // namespace eclipsemap
