/*
 * Checks which messages CheckCalendarInput reports for a date and time, and in what order. The
 * table test sends each input through Failures, which turns a passed check into an empty list, so
 * passing and failing rows are compared alike. The last test starts from texts and goes through
 * ReadCalendarInput first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CalendarInput.h"

namespace ephemeris {
namespace {

// These texts are compared character for character, so a change of wording in the checks must be
// repeated here.
const std::string kYear = "the year must be between 1600 and 2050";
const std::string kMonth = "the month must be between 1 and 12";
const std::string kDay = "the day must be between 1 and 31";
const std::string kTime = "the time must be between 0 and 24";
const std::string kShortMonth = "this month doesnt have 31 days in it)";
const std::string kFebruary = "29 days max in Feb. if it is a leap yr.)";

// The failed checks' messages; none when every check passes.
std::vector<std::string> Failures(const TCalendarInput& input) {
  const quelin::Status<FailedChecks> checks = CheckCalendarInput(input);
  if (checks) return {};
  // An empty list also stands for success, so a failure that carries no message would otherwise
  // look like a pass.
  EXPECT_FALSE(checks.error().messages.empty()) << "a failure without a message";
  return checks.error().messages;
}

struct Case {
  TCalendarInput input;
  std::vector<std::string> failures;
};

TEST(CheckCalendarInputTest, BoundsMonthLengthsAndOrder) {
  // A month rule applies only to a month that equals its number exactly: day 31 fails in month 9
  // but passes in month 9.5. In the row for 1500 the day 31 is within the general bounds, so only
  // the year, the time and the short month fail.
  const Case cases[] = {
      // Inclusive bounds.
      {{1600, 1, 1, 0}, {}},
      {{2050, 12, 31, 24}, {}},
      {{1599.99, 6, 15, 12}, {kYear}},
      {{2050.01, 6, 15, 12}, {kYear}},
      {{1990, 0.99, 15, 12}, {kMonth}},
      {{1990, 12.01, 15, 12}, {kMonth}},
      {{1990, 6, 0.99, 12}, {kDay}},
      {{1990, 7, 31.01, 12}, {kDay}},
      {{1990, 6, 15, 24.01}, {kTime}},
      {{1990, 6, 15, -0.5}, {kTime}},
      // Fractions pass wherever their bounds allow.
      {{1990.5, 2.5, 15.25, 12.75}, {}},
      // Months of 30 days; exact equality only.
      {{1990, 4, 31, 0}, {kShortMonth}},
      {{1990, 6, 31, 0}, {kShortMonth}},
      {{1990, 9, 31, 0}, {kShortMonth}},
      {{1990, 11, 31, 0}, {kShortMonth}},
      {{1990, 4, 30.5, 0}, {kShortMonth}},
      {{1990, 4, 30, 0}, {}},
      {{1990, 9.5, 31, 0}, {}},
      // February, with no leap-year rule.
      {{2023, 2, 29, 0}, {}},
      {{2023, 2, 29.5, 0}, {kFebruary}},
      {{2000, 2, 30, 0}, {kFebruary}},
      {{2000, 2, 31, 0}, {kFebruary}},
      // Several failures keep the table's order.
      {{1990, 13, 40, 0}, {kMonth, kDay}},
      {{1500, 4, 31, 30}, {kYear, kTime, kShortMonth}},
      {{3000, 2, 32, -1}, {kYear, kDay, kTime, kFebruary}},
      // All fields empty: year, month and day read as 0, the time passes.
      {{0, 0, 0, 0}, {kYear, kMonth, kDay}},
  };
  for (const Case& c : cases) {
    const TCalendarInput& in = c.input;
    EXPECT_EQ(Failures(in), c.failures)
        << in.Year << "-" << in.Month << "-" << in.Day << " " << in.Time << "h";
  }
}

TEST(CheckCalendarInputTest, EmptyTextsReadAsZeroFailTheDateOnly) {
  const TCalendarInput fromEmptyFields = ReadCalendarInput("", "", "", "").value();
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Failures(fromEmptyFields), (std::vector{kYear, kMonth, kDay}));
  const TCalendarInput emptyTime = ReadCalendarInput("1990", "1", "1", "").value();
  // An empty time reads as 0, which is a valid hour, so it cannot be told from a typed midnight.
  EXPECT_TRUE(CheckCalendarInput(emptyTime).ok());
}

}  // namespace
}  // namespace ephemeris
