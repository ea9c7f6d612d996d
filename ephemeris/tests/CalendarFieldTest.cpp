#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CalendarInput.h"

namespace ephemeris {
namespace {

struct Case {
  std::string text;
  double value;
};

TEST(ReadCalendarFieldTest, NumbersInFull) {
  const Case cases[] = {
      {"1990", 1990},
      {"+1990", 1990},
      {"-5", -5},
      {"12.5", 12.5},
      {"12.", 12},
      {".5", 0.5},
      {"-.5", -0.5},
      {"007", 7},
      {"1.99e3", 1990},
      {"1.99E3", 1990},
      {"199e+1", 1990},
      {"19900e-1", 1990},
      {"1e0", 1},
      {"0.1", 0.1},  // correctly rounded: the nearest double
      {"2.2250738585072011e-308", 0},
      {"  1990", 1990},  // leading blanks are skipped
      {"\t1990", 1990},  // and so is a leading tab
      {" \t -3.25", -3.25},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadCalendarField(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadCalendarFieldTest, AnythingElseReadsAsZero) {
  const std::string notNumbers[] = {
      "",     " ",   "1990 ", "1990\t", "12,5",  ",5",    "+",     "-",      ".",      "+.",
      "e5",   "1e",  "1e+",   "1E-",    "1.2.3", "1990a", "a1990", "--5",    "+-5",    "1 990",
      "0x10", "inf", "nan",   "1e5.5",  "1e 5",  "- 5",   "١٩٩٠",  "1990\n", "\n1990", "1_000",
  };
  for (const std::string& text : notNumbers) {
    EXPECT_EQ(ReadCalendarField(text), 0) << '"' << text << '"';
  }
}

TEST(ReadCalendarFieldTest, ZeroIsNeverNegative) {
  for (const char* text : {"-0", "-0.0", "-0e5", "-1e-40", "-1e-99999999999"}) {
    const double value = ReadCalendarField(text);
    EXPECT_EQ(value, 0) << text;
    EXPECT_FALSE(std::signbit(value)) << text;
  }
}

TEST(ReadCalendarFieldTest, MagnitudesAboveTheFieldRangeOverflow) {
  for (const char* text :
       {"1.7014118346046923e38", "1.70141183460392e38", "1.8e38", "-2e38", "1e39", "1e308", "1e309",
        "1e99999", "-1e99999", "1e99999999999999999999999", "0.0001e99999",
        "1234567890123456789012345678901234567890"}) {
    EXPECT_THROW(ReadCalendarField(text), FloatingPointOverflow) << text;
  }
  try {
    ReadCalendarField("1e40");
    FAIL() << "no overflow";
  } catch (const FloatingPointOverflow& overflow) {
    EXPECT_STREQ(overflow.what(), "Floating point overflow");
  }
}

TEST(ReadCalendarFieldTest, TheLargestAndSmallestMagnitudesOfTheField) {
  // The largest value of the field's type, and the last typed one that
  // rounds to it rather than overflowing.
  EXPECT_EQ(ReadCalendarField("1.7014118346031449e38"), 0x1.fffffffffep126);
  EXPECT_EQ(ReadCalendarField("-1.7014118346031449e38"), -0x1.fffffffffep126);
  EXPECT_EQ(ReadCalendarField("1.7014118346039185e38"), 1.7014118346039185e38);
  EXPECT_EQ(ReadCalendarField("1e38"), 1e38);
  EXPECT_EQ(ReadCalendarField("2.938735877055719e-39"), 0x1p-128);
  EXPECT_EQ(ReadCalendarField("2.9e-39"), 0);  // below the smallest: held as 0
  EXPECT_EQ(ReadCalendarField("1e-320"), 0);
  EXPECT_EQ(ReadCalendarField("1e-99999"), 0);
  EXPECT_EQ(ReadCalendarField("1000e-99999999999999999999"), 0);
  EXPECT_EQ(ReadCalendarField("0e99999999999999999999"), 0);
  EXPECT_EQ(ReadCalendarField(std::string(5000, '0') + "1990"), 1990);
  EXPECT_EQ(ReadCalendarField("0." + std::string(5000, '0') + "1e5004"), 1000);
}

}  // namespace
}  // namespace ephemeris
