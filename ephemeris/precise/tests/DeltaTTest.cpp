#include <gtest/gtest.h>

#include <cmath>

#include "PreciseEphemeris.h"

namespace {

using ephemeris::precise::DecimalYear;
using ephemeris::precise::DeltaTSeconds;

TEST(DeltaTTest, PublishedValuesAtTheStartOfEachExpression) {
  struct Case {
    double year;
    double seconds;
  };
  // The constant terms of the expressions, each at its own origin.
  const Case cases[] = {{1600, 120.0}, {1700, 8.83},   {1800, 13.72}, {1860, 7.62},
                        {1900, -2.79}, {1920, 21.20},  {1950, 29.07}, {1975, 45.45},
                        {2000, 63.86}, {1000, 1574.2}, {0, 10583.6}};
  for (const Case& c : cases) EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, 1e-9) << c.year;
}

TEST(DeltaTTest, ExpressionsMeetWithoutJumps) {
  // Where one expression hands over to the next, the two agree to well under
  // the uncertainty of Delta T itself.
  const double boundaries[] = {-500, 500,  1600, 1700, 1800, 1860, 1900,
                               1920, 1941, 1961, 1986, 2005, 2050, 2150};
  for (double year : boundaries) {
    const double before = DeltaTSeconds(std::nextafter(year, -1e9));
    const double at = DeltaTSeconds(year);
    EXPECT_NEAR(before, at, 2.0) << year;
  }
}

TEST(DeltaTTest, DecimalYearOfJulianDays) {
  EXPECT_DOUBLE_EQ(DecimalYear(2451544.5), 2000.0);  // 2000 January 0.0
  EXPECT_NEAR(DecimalYear(2451544.5 + 365.2425 * 50), 2050.0, 1e-12);
}

}  // namespace
