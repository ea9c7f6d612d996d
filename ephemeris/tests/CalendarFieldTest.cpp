/*
 * Pins the grammar and the range of the typed calendar fields. ReadCalendarField has three
 * outcomes: a number, 0 for text that is no number or is too small to hold, and an error for a
 * magnitude that is too large. ReadCalendarInput applies it to four texts and passes on an
 * overflow from whichever field has it.
 */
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
  // The digits may be missing on one side of the point but not on both. The value
  // 2.2250738585072011e-308 is well formed, yet far below the field's smallest magnitude, so it
  // gives 0.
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
  for (const Case& c : cases)
    EXPECT_EQ(ReadCalendarField(c.text).value(), c.value) << '"' << c.text << '"';
}

TEST(ReadCalendarFieldTest, AnythingElseReadsAsZero) {
  // The whole text has to be a number: a blank is skipped in front but spoils the text at the end.
  // Each of these is a successful read of 0, not an error.
  const std::string notNumbers[] = {
      "",     " ",   "1990 ", "1990\t", "12,5",  ",5",    "+",     "-",      ".",      "+.",
      "e5",   "1e",  "1e+",   "1E-",    "1.2.3", "1990a", "a1990", "--5",    "+-5",    "1 990",
      "0x10", "inf", "nan",   "1e5.5",  "1e 5",  "- 5",   "١٩٩٠",  "1990\n", "\n1990", "1_000",
  };
  for (const std::string& text : notNumbers) {
    EXPECT_EQ(ReadCalendarField(text).value(), 0) << '"' << text << '"';
  }
}

TEST(ReadCalendarFieldTest, ZeroIsNeverNegative) {
  // Both a typed negative zero and a negative value too small to hold must lose their sign.
  for (const char* text : {"-0", "-0.0", "-0e5", "-1e-40", "-1e-99999999999"}) {
    const double value = ReadCalendarField(text).value();
    EXPECT_EQ(value, 0) << text;
    EXPECT_FALSE(std::signbit(value)) << text;
  }
}

TEST(ReadCalendarFieldTest, MagnitudesAboveTheFieldRangeOverflow) {
  // The limit applies to the finished value, not to its parts: 0.0001e99999 overflows despite its
  // small digits, and forty digits without an exponent do so too.
  for (const char* text :
       {"1.7014118346046923e38", "1.70141183460392e38", "1.8e38", "-2e38", "1e39", "1e308", "1e309",
        "1e99999", "-1e99999", "1e99999999999999999999999", "0.0001e99999",
        "1234567890123456789012345678901234567890"}) {
    const quelin::Result<double> read = ReadCalendarField(text);
    // A fatal check, because error() is read next and needs a failed result.
    ASSERT_FALSE(read.ok()) << text;
    EXPECT_EQ(read.error().message, "Floating point overflow") << text;
  }
}

TEST(ReadCalendarFieldTest, TheLargestAndSmallestMagnitudesOfTheField) {
  // The largest value of the field's type, and the last typed one that
  // rounds to it rather than overflowing.
  EXPECT_EQ(ReadCalendarField("1.7014118346031449e38").value(), 0x1.fffffffffep126);
  EXPECT_EQ(ReadCalendarField("-1.7014118346031449e38").value(), -0x1.fffffffffep126);
  // The value comes back with the full precision of a double, not rounded to the field's largest
  // value.
  EXPECT_EQ(ReadCalendarField("1.7014118346039185e38").value(), 1.7014118346039185e38);
  EXPECT_EQ(ReadCalendarField("1e38").value(), 1e38);
  // Two to the power -128 is the smallest magnitude that is kept.
  EXPECT_EQ(ReadCalendarField("2.938735877055719e-39").value(), 0x1p-128);
  EXPECT_EQ(ReadCalendarField("2.9e-39").value(), 0);  // below the smallest: held as 0
  EXPECT_EQ(ReadCalendarField("1e-320").value(), 0);
  EXPECT_EQ(ReadCalendarField("1e-99999").value(), 0);
  // These exponents do not fit in 64 bits, so they must not wrap round: a negative one gives 0,
  // and zero digits stay 0 under a positive one.
  EXPECT_EQ(ReadCalendarField("1000e-99999999999999999999").value(), 0);
  EXPECT_EQ(ReadCalendarField("0e99999999999999999999").value(), 0);
  EXPECT_EQ(ReadCalendarField(std::string(5000, '0') + "1990").value(), 1990);
  // The 1 stands at decimal place 5001, so the exponent 5004 leaves 10 to the power 3, which is
  // 1000.
  EXPECT_EQ(ReadCalendarField("0." + std::string(5000, '0') + "1e5004").value(), 1000);
}

TEST(ReadCalendarInputTest, TheFourFieldsInTheirOrder) {
  // The day's trailing blank makes it read as 0 without failing the whole input.
  const quelin::Result<TCalendarInput> read = ReadCalendarInput("1990", " 2.5", "1990 ", "");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->Year, 1990);
  EXPECT_EQ(read->Month, 2.5);
  EXPECT_EQ(read->Day, 0);
  EXPECT_EQ(read->Time, 0);
}

TEST(ReadCalendarInputTest, AnOverflowInAnyFieldIsTheError) {
  const std::string good = "1";
  const std::string overflowing = "1e39";
  for (int field = 0; field < 4; ++field) {
    // Puts the overflowing text in one field per round and a valid 1 in the other three.
    const auto text = [&](int index) { return index == field ? overflowing : good; };
    const quelin::Result<TCalendarInput> read =
        ReadCalendarInput(text(0), text(1), text(2), text(3));
    ASSERT_FALSE(read.ok()) << field;
    EXPECT_EQ(read.error().message, "Floating point overflow") << field;
  }
}

}  // namespace
}  // namespace ephemeris
