#include "ComparisonOutput.h"

#include <cmath>
#include <string>

#include "MethodConstants.h"
#include "PreciseEphemeris.h"
#include "ResultOutput.h"
#include "ResultText.h"
#include "Units.h"

namespace quelin {

using ephemeris::FormatResult;
using ephemeris::kResultWidth;
using ephemeris::constants::kAgeCycle;

namespace {

constexpr int kCaptionWidth = 8;
constexpr int kDifferenceWidth = 11;  // fits its caption "difference"

std::string Caption(std::string text) {
  text.resize(kCaptionWidth, ' ');
  return text;
}

void WriteLine(std::ostream& out, const char* caption, double classic, double precise,
               double difference, const std::string& remark = "") {
  out << Caption(caption) << ' ' << FormatResult(classic) << ' ' << FormatResult(precise) << ' '
      << RightAligned(FormatResult(difference), kDifferenceWidth) << remark << '\n';
}

}  // namespace

void WriteComparison(std::ostream& out, const ephemeris::TLunarResult& classic,
                     const ephemeris::TLunarResult& precise) {
  const double ageDifference = std::remainder(classic.Age - precise.Age, kAgeCycle);
  const double raDifference =
      std::remainder(classic.RightAscension - precise.RightAscension, kHoursPerDay);
  const double decDifference = classic.Declination - precise.Declination;
  const double apart = ephemeris::precise::SeparationDegrees(
      classic.RightAscension, classic.Declination, precise.RightAscension, precise.Declination);

  out << Caption("") << ' ' << RightAligned("classic", kResultWidth) << ' '
      << RightAligned("precise", kResultWidth) << ' '
      << RightAligned("difference", kDifferenceWidth) << '\n';
  WriteLine(out, "age", classic.Age, precise.Age, ageDifference);
  WriteLine(out, "phase", classic.Phase, precise.Phase, classic.Phase - precise.Phase);
  WriteLine(out, "ra", classic.RightAscension, precise.RightAscension, raDifference,
            " h = " + FormatResult(raDifference * kMinutesPerHour) + " min of time");
  WriteLine(out, "dec", classic.Declination, precise.Declination, decDifference,
            " deg = " + FormatResult(decDifference * kArcminutesPerDegree) + " arcmin");
  out << Caption("position") << std::string(2 * (1 + kResultWidth), ' ')
      << RightAligned(FormatResult(apart * kArcminutesPerDegree), kDifferenceWidth + 1)
      << " arcmin apart on the sky\n";
}

}  // namespace quelin
