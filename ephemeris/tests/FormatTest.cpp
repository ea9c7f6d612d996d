#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "CalendarInput.h"
#include "ResultText.h"

namespace ephemeris {
namespace {

struct Case {
  double value;
  std::string text;
};

TEST(FormatResultTest, TwoDecimalsHalfAwayFromZeroInEightCharacters) {
  const Case cases[] = {
      {0, "    0.00"},
      {-0.0, "    0.00"},
      {3.597, "    3.60"},
      {-11.9946, "  -11.99"},
      {100, "  100.00"},
      {123456.789, "123456.79"},  // longer than eight: not cut
      {-0.004, "   -0.00"},       // rounds to zero and keeps its sign
      {-0.006, "   -0.01"},
      {0.125, "    0.13"},  // exact halves go away from zero, not to even
      {0.375, "    0.38"},
      {-0.125, "   -0.13"},
      {2.675, "    2.67"},                  // the double is a little below 2.675
      {1.005, "    1.00"},                  // and this one too
      {0.005, "    0.01"},                  // this one a little above
      {0.0049999999999999999, "    0.01"},  // the same double as 0.005
      {0.004999999999999999, "    0.00"},
      {9.995, "    9.99"},
      {99.995, "  100.00"},  // a little above: carries into a new digit
      {999.999, " 1000.00"},
      {-99999.996, "-100000.00"},
      {0.0009765625, "    0.00"},
      {1e-300, "    0.00"},
      {-1e-300, "   -0.00"},
      {28.28, "   28.28"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatResult(c.value), c.text) << c.value;
  }
}

TEST(FormatResultTest, HugeMagnitudesGiveTheirFullDigits) {
  const std::string huge = FormatResult(1e300);
  ASSERT_EQ(huge.size(), 301u + 3u);
  EXPECT_EQ(huge.substr(0, 17), "10000000000000000");
  EXPECT_EQ(huge.substr(huge.size() - 3), ".00");
  EXPECT_EQ(FormatResult(-std::numeric_limits<double>::max()).size(), 1u + 309u + 3u);
  EXPECT_EQ(FormatResult(9007199254740993.0), "9007199254740992.00");
}

TEST(FormatResultTest, ValuesThatAreNoNumbersAreShownNotHidden) {
  EXPECT_EQ(FormatResult(std::numeric_limits<double>::infinity()), "     inf");
  EXPECT_EQ(FormatResult(-std::numeric_limits<double>::infinity()), "    -inf");
  EXPECT_EQ(FormatResult(std::numeric_limits<double>::quiet_NaN()), "     nan");
}

TEST(FormatFieldValueTest, FifteenSignificantDigits) {
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {25, "25"},
      {24, "24"},
      {-4, "-4"},
      {13.5, "13.5"},
      {1990.25, "1990.25"},
      {0.1 + 0.2, "0.3"},  // rounded to 15 digits
      {1.0 / 3, "0.333333333333333"},
      {-2.0 / 3, "-0.666666666666667"},
      {123456789012345, "123456789012345"},
      {1234567890123456, "1.23456789012346e+15"},  // 15 digits cannot show it plainly
      {1e20, "1e+20"},
      {1.7014118346031449e38, "1.70141183460314e+38"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {-1.5e-7, "-1.5e-07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFieldValue(c.value), c.text) << c.value;
  }
}

TEST(FormatFieldValueTest, ReadsBackThroughTheFieldGrammar) {
  for (double value : {0.0, 1.0, 31.0, 23.5, -4.0, 1990.0, 1e20, -1.5e-7, 1.7014118346031e38,
                       1234567890123456.0, 1.0 / 3, 3e-39}) {
    const std::string text = FormatFieldValue(value);
    const double back = ReadCalendarField(text).value();
    EXPECT_EQ(FormatFieldValue(back), text) << value;
    EXPECT_NEAR(back, value, std::abs(value) * 1e-14) << text;
  }
}

TEST(FormatFieldValueTest, JustUnderTheFieldsLimitTheValueIsWrittenInFull) {
  // 15 digits would round these up to 1.70141183460392e+38, past the limit.
  // The largest value that reads: one step below the first that overflows.
  const double largest = std::nextafter(0x1.ffffffffffp126, 0.0);
  const Case cases[] = {
      {ReadCalendarField("1.701411834603915e38").value(), "1.701411834603915e+38"},
      {ReadCalendarField("-1.701411834603915e38").value(), "-1.701411834603915e+38"},
      {largest, "1.7014118346039184e+38"},
      {-largest, "-1.7014118346039184e+38"},
      {ReadCalendarField("1.70141183460391e38").value(),
       "1.70141183460391e+38"},  // 15 digits still read
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFieldValue(c.value), c.text) << c.text;
  }
}

// What a tick writes back (a typed value, or it stepped by an hour or a day)
// reads back without an error, as the same value to the field's precision
// (a 40-bit mantissa), and to the same text again; a typed value of at most
// 15 digits, or one written in full, reads back as exactly itself.
TEST(FormatFieldValueTest, WhatIsWrittenReadsBackAsTheSameValue) {
  const double fieldPrecision = 0x1p-40;
  struct Typed {
    const char* text;
    bool writtenExactly;
  };
  const Typed typed[] = {
      {"1.7014118346039185e38", true},
      {"-1.7014118346039185e38", true},
      {"1.701411834603915e38", true},
      {"-1.70141183460391e38", true},
      {"1.7014118346031449e38", false},
      {"1e38", true},
      {"2.938735877055719e-39", false},
      {"-2.938735877055719e-39", false},
      {"3e-39", true},
      {"1e-5", true},
      {"-0.5", true},
      {"-5", true},
      {"-1.00000000000001", true},
      {"0.14", true},
      {"12.1", true},
      {"23.999999999999996", false},
      {"0.333333333333333", true},
      {"1234567890123456", false},
      {"29.5", true},
      {"1990.25", true},
  };
  for (const Typed& t : typed) {
    const double value = ReadCalendarField(t.text).value();
    for (const double written : {value, value + 1}) {
      SCOPED_TRACE(std::string(t.text) + (written == value ? "" : " + 1"));
      const std::string text = FormatFieldValue(written);
      const quelin::Result<double> read = ReadCalendarField(text);
      ASSERT_TRUE(read.ok()) << text;
      const double back = *read;
      EXPECT_EQ(FormatFieldValue(back), text);
      EXPECT_LE(std::abs(back - written), std::abs(written) * fieldPrecision) << text;
      if (written == value && t.writtenExactly) {
        EXPECT_EQ(back, value) << text;
      }
    }
  }
}

}  // namespace
}  // namespace ephemeris
