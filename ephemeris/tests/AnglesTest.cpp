/*
 * Holds the angle helpers to fixed results: one test compares Normalize360 bit for value with a
 * plain loop of additions and subtractions, the next pins its edge cases, and two more check
 * FullCircleAngle. AnglesOfTheAdmittedRange supplies the large mixed sample for the comparison.
 * The circle is closed at the top for Normalize360, which may return 360, and open for
 * FullCircleAngle, which stays below it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "LunarPosition.h"
#include "MethodConstants.h"

namespace ephemeris {
namespace {

using namespace constants;

// The reduction exactly as first stated: thousands of rounds near 1600.
double NormalizeByRounds(double a) {
  while (a > 360) a -= 360;
  while (a < 0) a += 360;
  return a;
}

// Reaches about 1.9 million degrees either way, since 5300 turns are 1,908,000 degrees and the
// random draws span a similar range.
std::vector<double> AnglesOfTheAdmittedRange() {
  std::vector<double> angles;
  // The arguments the method reduces, for days from before 1600 to after 2050.
  for (double day = -143000; day <= 23000; day += 7.37) {
    angles.push_back(kSolarMeanMotion * day);
    angles.push_back(kLunarMeanLongitudeMotion * day + kLunarMeanLongitudeAtEpoch);
    angles.push_back(kNodeLongitudeAtEpoch - kNodeMotion * day);
  }
  // Exact multiples of a full turn and their neighbours.
  for (double turns = -5300; turns <= 5300; turns += 1) {
    // Whole multiples are exact in a double, so the two neighbours below fall just on either side
    // of the point where the number of turns changes.
    const double multiple = 360 * turns;
    angles.push_back(multiple);
    angles.push_back(std::nextafter(multiple, -1e9));
    angles.push_back(std::nextafter(multiple, 1e9));
  }
  // The seed is fixed, so a failing angle comes up again on the next run.
  std::mt19937_64 generator(1990);
  std::uniform_real_distribution<double> anywhere(-1.9e6, 1.9e6);
  for (int i = 0; i < 5000; ++i) angles.push_back(anywhere(generator));
  // Near 360 doubles lie about 5.7e-14 apart: -1e-17 plus 360 rounds to exactly 360, while -1e-13
  // plus 360 ends two steps below it.
  for (double tiny : {1e-300, -1e-300, 1e-17, -1e-17, -1e-13, 0.0, -0.0, 360.0, 720.0, -360.0}) {
    angles.push_back(tiny);
  }
  return angles;
}

TEST(Normalize360Test, GivesTheResultsOfRepeatedSubtractionAndAddition) {
  int mismatches = 0;
  for (double a : AnglesOfTheAdmittedRange()) {
    const double expected = NormalizeByRounds(a);
    const double actual = Normalize360(a);
    // The count goes up for each mismatch but only the first ten are printed, so a broken
    // reduction does not flood the log. Hexadecimal output shows differences in the last bit.
    if (actual != expected && mismatches++ < 10) {
      ADD_FAILURE() << std::hexfloat << "angle " << a << ": " << actual << " instead of "
                    << expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(Normalize360Test, EdgesOfTheCircle) {
  struct Case {
    double angle;
    double expected;
  };
  // The two ends differ: 720 stops at 360 because the loop subtracts only above 360, while -360 is
  // lifted to 0.
  const Case cases[] = {
      {0, 0},           {360, 360},     {720, 360},       {360 * 5300.0, 360}, {-360, 0},
      {-720, 0},        {-0.0, 0},      {361, 1},         {-1, 359},           {-359.5, 0.5},
      {1e-300, 1e-300}, {-1e-300, 360}, {359.75, 359.75},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Normalize360(c.angle), c.expected) << "angle " << c.angle;
    // Negative zero compares equal to 0, so its sign needs a check of its own.
    EXPECT_FALSE(std::signbit(Normalize360(c.angle))) << "angle " << c.angle;
  }
}

TEST(FullCircleAngleTest, QuadrantsAndTheVerticals) {
  struct Case {
    double y;
    double x;
    double expected;
  };
  constexpr double kToleranceOfTheFactor = 1e-7;  // 57.29577951 is not exactly 180 / pi
  const Case cases[] = {
      {0, 1, 0},    {1, 1, 45},   {1, 0, 90}, {1, -1, 135},  {0, -1, 180},    {-1, -1, 225},
      {-1, 0, 270}, {-1, 1, 315}, {0, 0, 0},  {1, -0.0, 90}, {-1, -0.0, 270}, {-0.0, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(FullCircleAngle(c.y, c.x), c.expected, kToleranceOfTheFactor)
        << "y " << c.y << " x " << c.x;
  }
  // The verticals are exact, not the arctangent of an infinity.
  EXPECT_EQ(FullCircleAngle(1, 0), 90);
  // With x at zero the sign of y alone decides, however small y is.
  EXPECT_EQ(FullCircleAngle(-1e-300, 0), 270);
  EXPECT_EQ(FullCircleAngle(0, 0), 0);
}

TEST(FullCircleAngleTest, StaysBelowAFullTurn) {
  // A step of 0.25 is exact in binary, so the loop meets 90, 180 and 270 without drift and ends at
  // 359.75.
  for (double degrees = 0; degrees < 360; degrees += 0.25) {
    const double radians = degrees / kDegreesPerRadian;
    const double angle = FullCircleAngle(std::sin(radians), std::cos(radians));
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 360);
    EXPECT_NEAR(angle, degrees, 1e-6);
  }
}

}  // namespace
}  // namespace ephemeris
