// The precise ephemeris against an independent reference (PyEphem, see
// data/make-lunar-reference.py), and the classic method beside it: the
// test publishes both on docs/accuracy.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "FigureTable.h"
#include "LunarPosition.h"
#include "MethodConstants.h"
#include "PreciseEphemeris.h"
#include "ReferenceRows.h"

namespace {

using ephemeris::TCalendarInput;
using ephemeris::TLunarResult;

constexpr double kArcsecondsPerDegree = 3600.0;
constexpr double kRadiansPerDegree = M_PI / 180.0;
using ephemeris::constants::kAgeCycle;
using ephemeris::constants::kDegreesPerHour;
using ephemeris::constants::kHoursPerDay;
constexpr double kModernEra = 1900;  // from here on the time scale is known to a second

struct ReferenceRow {
  TCalendarInput input;
  double julianDayUt = 0;
  double deltaTSeconds = 0;
  TLunarResult expected;
};

struct Goals {
  double positionArcseconds;
  double phasePercent;
  double ageUnits;
};
constexpr Goals kModernGoals{30, 0.01, 0.002};
constexpr Goals kEarlyGoals{60, 0.01, 0.002};  // 1600 to 1900: Delta T is uncertain

std::vector<ReferenceRow> ReadReferenceTable() {
  std::vector<ReferenceRow> rows;
  for (std::string line : reference::RowsOf(REFERENCE_TABLE)) {
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    ReferenceRow row;
    fields >> row.input.Year >> row.input.Month >> row.input.Day >> row.input.Time >>
        row.julianDayUt >> row.deltaTSeconds >> row.expected.RightAscension >>
        row.expected.Declination >> row.expected.Phase >> row.expected.Age;
    if (!fields) ADD_FAILURE() << "unreadable reference row: " << line;
    rows.push_back(row);
  }
  return rows;
}

// Into -half to +half of a cycle.
double CyclicDifference(double a, double b, double cycle) {
  return std::remainder(a - b, cycle);
}

struct Errors {
  double rightAscension;  // arcseconds on the sky, RA x cos(Dec)
  double declination;     // arcseconds
  double phase;           // percentage points
  double age;             // age units
};

Errors ErrorsOf(const TLunarResult& computed, const TLunarResult& expected) {
  const double raDegrees =
      CyclicDifference(computed.RightAscension, expected.RightAscension, kHoursPerDay) *
      kDegreesPerHour;
  return {std::fabs(raDegrees * std::cos(expected.Declination * kRadiansPerDegree)) *
              kArcsecondsPerDegree,
          std::fabs(computed.Declination - expected.Declination) * kArcsecondsPerDegree,
          std::fabs(computed.Phase - expected.Phase),
          std::fabs(CyclicDifference(computed.Age, expected.Age, kAgeCycle))};
}

struct Statistics {
  Errors maximum{0, 0, 0, 0};
  Errors sum{0, 0, 0, 0};
  int count = 0;

  void Add(const Errors& e) {
    maximum = {std::max(maximum.rightAscension, e.rightAscension),
               std::max(maximum.declination, e.declination), std::max(maximum.phase, e.phase),
               std::max(maximum.age, e.age)};
    sum = {sum.rightAscension + e.rightAscension, sum.declination + e.declination,
           sum.phase + e.phase, sum.age + e.age};
    ++count;
  }
  Errors Mean() const {
    return {sum.rightAscension / count, sum.declination / count, sum.phase / count,
            sum.age / count};
  }
};

void AddRow(reference::FigureTable& table, const char* method, const char* span,
            const Statistics& s) {
  using reference::Printed;
  const Errors mean = s.Mean();
  table.Add({method, span, Printed("%d", s.count),
             Printed("%.1f / %.1f", s.maximum.rightAscension, mean.rightAscension),
             Printed("%.1f / %.1f", s.maximum.declination, mean.declination),
             Printed("%.4f / %.4f", s.maximum.phase, mean.phase),
             Printed("%.5f / %.5f", s.maximum.age, mean.age)});
}

TEST(ReferenceTableTest, PreciseFiguresStayWithinTheGoals) {
  const std::vector<ReferenceRow> rows = ReadReferenceTable();
  ASSERT_GE(rows.size(), 200u);
  Statistics precise[2];  // early, modern
  Statistics classic[2];
  for (const ReferenceRow& row : rows) {
    const TLunarResult result = ephemeris::precise::ComputePreciseLunarPosition(row.input).value();
    const std::string where = testing::PrintToString(row.input.Year) + "-" +
                              testing::PrintToString(row.input.Month) + "-" +
                              testing::PrintToString(row.input.Day) + " " +
                              testing::PrintToString(row.input.Time) + " h";
    // The same instant and the same time scale as the reference.
    EXPECT_NEAR(result.JulianDay + row.input.Time / kHoursPerDay, row.julianDayUt, 1e-6) << where;
    const double year = ephemeris::precise::DecimalYear(row.julianDayUt);
    EXPECT_NEAR(ephemeris::precise::DeltaTSeconds(year), row.deltaTSeconds, 1e-3) << where;

    const bool modern = row.input.Year >= kModernEra;
    const Goals& goals = modern ? kModernGoals : kEarlyGoals;
    const Errors e = ErrorsOf(result, row.expected);
    EXPECT_LE(e.rightAscension, goals.positionArcseconds) << where;
    EXPECT_LE(e.declination, goals.positionArcseconds) << where;
    EXPECT_LE(e.phase, goals.phasePercent) << where;
    EXPECT_LE(e.age, goals.ageUnits) << where;
    precise[modern].Add(e);
    classic[modern].Add(ErrorsOf(ephemeris::ComputeLunarPosition(row.input).value(), row.expected));
  }
  reference::FigureTable table("methods", {"method", "years", "instants", "RA × cos Dec (″)",
                                           "Dec (″)", "phase (points)", "age (units)"});
  AddRow(table, "precise", "1900–2050", precise[1]);
  AddRow(table, "precise", "1600–1899", precise[0]);
  AddRow(table, "classic", "1900–2050", classic[1]);
  AddRow(table, "classic", "1600–1899", classic[0]);
  table.Publish();
}

}  // namespace
