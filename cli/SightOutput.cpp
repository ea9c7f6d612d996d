#include "SightOutput.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "ResultOutput.h"
#include "Units.h"

namespace quelin {

using ephemeris::precise::MoonSight;

namespace {

constexpr std::size_t kNumberCapacity = 48;  // a fixed number of any double to 6 decimals
constexpr std::size_t kLabelWidth = 20;
constexpr int kValueWidth = 8;

// CSV decimals.
constexpr int kAngleDecimals = 6;     // degrees: 0.004 arc seconds
constexpr int kDistanceDecimals = 3;  // km: a metre
constexpr int kFineDecimals = 4;      // arc minutes and percent
// Text decimals: those of the calculator's figures; the distance in whole km.
constexpr int kTextDecimals = 2;
constexpr int kTextDistanceDecimals = 0;

// The number rounded to so many decimals, never "-0.00"; a figure of 0 to
// 360 degrees that rounds to 360 is 0.
std::string Fixed(double value, int decimals, bool wrapsAtFullCircle = false) {
  std::array<char, kNumberCapacity> text{};
  const auto written = [&](double v) {
    const auto result = std::to_chars(text.data(), text.data() + text.size(), v,
                                      std::chars_format::fixed, decimals);
    return std::string(text.data(), result.ptr);
  };
  std::string number = written(value);
  if (wrapsAtFullCircle && number == written(kDegreesPerTurn)) number = written(0);
  if (number.front() == '-' && number.find_first_not_of("-0.") == std::string::npos) {
    number.erase(0, 1);
  }
  return number;
}

// The row's figures in the header's order.
struct Column {
  double MoonSight::*figure;
  int decimals;
  bool wrapsAtFullCircle;
};

constexpr Column kColumns[] = {
    {&MoonSight::altitude, kAngleDecimals, false},
    {&MoonSight::apparentAltitude, kAngleDecimals, false},
    {&MoonSight::azimuth, kAngleDecimals, true},
    {&MoonSight::distanceKm, kDistanceDecimals, false},
    {&MoonSight::diameterArcmin, kFineDecimals, false},
    {&MoonSight::illuminatedPercent, kFineDecimals, false},
    {&MoonSight::brightLimbAngle, kAngleDecimals, true},
    {&MoonSight::parallacticAngle, kAngleDecimals, false},
    {&MoonSight::librationLongitude, kAngleDecimals, false},
    {&MoonSight::librationLatitude, kAngleDecimals, false},
};

std::string Padded(std::string_view label) {
  std::string text(label);
  if (text.size() < kLabelWidth) text.append(kLabelWidth - text.size(), ' ');
  return text;
}

void WriteLine(std::ostream& out, std::string_view label, const std::string& value,
               std::string_view unit) {
  out << Padded(label) << RightAligned(value, kValueWidth) << ' ' << unit << '\n';
}

// The bright limb's angle from the top of the disc as the place sees it.
double TiltAsSeen(const MoonSight& sight) {
  const double tilt = std::fmod(sight.brightLimbAngle - sight.parallacticAngle, kDegreesPerTurn);
  return tilt < 0 ? tilt + kDegreesPerTurn : tilt;
}

}  // namespace

const char* const kSightCsvHeader =
    "time,altitude,apparent_altitude,azimuth,distance_km,diameter_arcmin,illuminated,"
    "bright_limb_angle,parallactic_angle,libration_longitude,libration_latitude";

std::string SightCsvRow(const ephemeris::precise::Instant& instant, const MoonSight& sight,
                        const CivilClock& clock) {
  std::string row = clock.Iso(instant);
  for (const Column& column : kColumns) {
    row += ',';
    row += Fixed(sight.*column.figure, column.decimals, column.wrapsAtFullCircle);
  }
  return row;
}

Result<std::string> ComputeSightCsvRow(const ephemeris::precise::GroundPlace& place,
                                       const ephemeris::precise::Instant& instant,
                                       const CivilClock& clock) {
  const Result<MoonSight> sight = ephemeris::precise::ComputeMoonSight(place, instant);
  if (!sight) return sight.error();
  return SightCsvRow(instant, *sight, clock);
}

void WriteSightLines(std::ostream& out, const ephemeris::precise::Instant& instant,
                     const MoonSight& sight, const CivilClock& clock) {
  const auto angle = [](double degrees) { return Fixed(degrees, kTextDecimals, true); };
  const auto number = [](double value) { return Fixed(value, kTextDecimals); };
  out << Padded("time") << clock.DateAndMinute(instant) << ' ' << clock.Label(instant) << '\n';
  WriteLine(out, "altitude", number(sight.altitude), "degrees (no refraction)");
  WriteLine(out, "apparent altitude", number(sight.apparentAltitude),
            "degrees (refraction at 1010 hPa and 10 C)");
  WriteLine(out, "azimuth", angle(sight.azimuth), "degrees (from north through east)");
  WriteLine(out, "distance", Fixed(sight.distanceKm, kTextDistanceDecimals),
            "km (centre to centre)");
  WriteLine(out, "diameter", number(sight.diameterArcmin), "arcmin (seen from here)");
  WriteLine(out, "illuminated", number(sight.illuminatedPercent), "percent");
  WriteLine(out, "bright limb angle", angle(sight.brightLimbAngle),
            "degrees (from the north point of the disc through east)");
  WriteLine(out, "parallactic angle", number(sight.parallacticAngle), "degrees");
  WriteLine(out, "bright limb as seen", angle(TiltAsSeen(sight)),
            "degrees (from the top of the disc, counter-clockwise)");
  WriteLine(out, "libration longitude", number(sight.librationLongitude), "degrees");
  WriteLine(out, "libration latitude", number(sight.librationLatitude), "degrees");
  const double upperLimb = sight.apparentAltitude + sight.diameterArcmin / 2 / kArcminutesPerDegree;
  if (upperLimb < 0) out << "the Moon is below the horizon\n";
}

}  // namespace quelin
