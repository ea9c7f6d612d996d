// How the four calendar values become the instant the precise figures are for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Instant.h"
#include "LunarPosition.h"
#include "MethodConstants.h"
#include "PreciseEphemeris.h"
#include "Units.h"

namespace {

using ephemeris::TCalendarInput;
using ephemeris::TLunarResult;
using ephemeris::precise::ComputePreciseLunarPosition;
using ephemeris::precise::ComputeTrueJulianDay;
using ephemeris::precise::Instant;

TEST(PreciseInstantTest, TrueJulianDayAndDayNumber) {
  struct Case {
    TCalendarInput input;
    double julianDay;
    double dayNumber;
  };
  const Case cases[] = {
      {{1990, 1, 1, 0}, 2447892.5, 1.0},
      {{2000, 1, 1, 12}, 2451544.5, 3653.5},  // J2000.0 is 2451545.0
      {{1600, 1, 1, 0}, 2305447.5, -142444.0},
      {{1600, 3, 1, 6}, 2305507.5, -142384.0 + 0.25},
      {{2050, 12, 31, 24}, 2470171.5, 22280.0 + 1},
  };
  for (const Case& c : cases) {
    const TLunarResult result = ComputePreciseLunarPosition(c.input).value();
    EXPECT_DOUBLE_EQ(result.JulianDay, c.julianDay) << c.input.Year;
    EXPECT_DOUBLE_EQ(result.DayNumber, c.dayNumber) << c.input.Year;
  }
}

TEST(PreciseInstantTest, TheSameInstantWrittenInDifferentWays) {
  struct Case {
    TCalendarInput a;
    TCalendarInput b;
  };
  const Case cases[] = {
      {{2023, 2, 29, 12}, {2023, 3, 1, 12}},    // February 29 of a common year is March 1
      {{1995, 6, 15, 24}, {1995, 6, 16, 0}},    // time 24 is the next day at 0 h
      {{1990, 1, 15.5, 0}, {1990, 1, 15, 12}},  // a fractional day acts like a time
  };
  for (const Case& c : cases) {
    const TLunarResult a = ComputePreciseLunarPosition(c.a).value();
    const TLunarResult b = ComputePreciseLunarPosition(c.b).value();
    EXPECT_DOUBLE_EQ(a.DayNumber, b.DayNumber);
    EXPECT_DOUBLE_EQ(a.RightAscension, b.RightAscension);
    EXPECT_DOUBLE_EQ(a.Declination, b.Declination);
    EXPECT_DOUBLE_EQ(a.Phase, b.Phase);
    EXPECT_DOUBLE_EQ(a.Age, b.Age);
  }
}

TEST(PreciseInstantTest, FiguresStayInTheirRanges) {
  for (double year = 1600; year <= 2050; year += 7.3) {
    for (double hour = 0; hour < 24 * 30; hour += 17) {
      const TLunarResult r = ComputePreciseLunarPosition({year, 1, 1, hour}).value();
      EXPECT_GE(r.RightAscension, 0);
      EXPECT_LT(r.RightAscension, 24);
      EXPECT_LE(std::fabs(r.Declination), 29);
      EXPECT_GE(r.Phase, 0);
      EXPECT_LE(r.Phase, 100);
      EXPECT_GE(r.Age, 0);
      EXPECT_LT(r.Age, ephemeris::constants::kAgeCycle);
    }
  }
}

TEST(PreciseInstantTest, RefusesWhatCannotBeComputed) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const TCalendarInput inputs[] = {
      {kNaN, 1, 1, 0}, {1990, kInfinity, 1, 0}, {1990, 1, 1, -kInfinity},
      {1e6, 1, 1, 0},  {-3000, 1, 1, 0},        {1990, 1, 1, 1e9},
  };
  for (const TCalendarInput& input : inputs) {
    const quelin::Result<TLunarResult> refused = ComputePreciseLunarPosition(input);
    ASSERT_FALSE(refused.ok()) << input.Year;
    EXPECT_EQ(refused.error().message, "the date is too far from 1990 to compute");
  }
}

TEST(InstantTest, OnlyTheComputableYearsMakeAnInstant) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (double julianDay : {kNaN, kInfinity, -kInfinity, 1e9, ComputeTrueJulianDay(-2000, 6, 1),
                           ComputeTrueJulianDay(3001, 6, 1)}) {
    const quelin::Result<Instant> refused = Instant::FromUniversal(julianDay);
    ASSERT_FALSE(refused.ok()) << julianDay;
    EXPECT_EQ(refused.error().message, ephemeris::kOutsideComputableRangeMessage);
  }
  for (int year : {-1999, 1600, 2200, 2999}) {
    EXPECT_TRUE(Instant::FromUniversal(ComputeTrueJulianDay(year, 6, 1)).ok()) << year;
  }
}

TEST(InstantTest, TerrestrialTimeIsUniversalTimePlusDeltaT) {
  // Delta T at the middle of 2000 is 64.0 s; the two parts keep the day's
  // fraction exact.
  const Instant noon = Instant::FromUniversal({2451727.0, 0.25}).value();
  EXPECT_DOUBLE_EQ(noon.UniversalJulianDay(), 2451727.25);
  EXPECT_NEAR(noon.DeltaTDays() * quelin::kSecondsPerDay, 64.0, 0.1);
  EXPECT_DOUBLE_EQ(noon.Terrestrial().whole, 2451727.0);
  EXPECT_DOUBLE_EQ(noon.Terrestrial().part, 0.25 + noon.DeltaTDays());
  const Instant later = noon.PlusDays(365.25 * 40);
  EXPECT_DOUBLE_EQ(DaysBetween(noon, later), 365.25 * 40);
  EXPECT_GT(later.DeltaTDays(), noon.DeltaTDays());
  EXPECT_LT(noon, later);
}

}  // namespace
