/*
 * Steps a calendar input forward by one hour through AdvanceOneHour and compares the new date and
 * time and both flags with a table. A step that reaches 24 or more sets the time to 0 and adds one
 * to the day.
 */
#include <gtest/gtest.h>

#include "CalendarInput.h"

namespace ephemeris {
namespace {

TEST(AdvanceOneHourTest, RollsOverAtTwentyFourHoursAndStopsAtTheMonthsLastDay) {
  struct Case {
    TCalendarInput from;
    TCalendarInput to;
    bool rollsOver;
    bool reachesMonthEnd;
  };
  // The month's end is matched exactly, so day 31.5 does not count. February stops at 28 even in
  // the leap year 2000, and again at 31. From 23 the sum is 24, which already rolls over, so a
  // step never ends on hour 24.
  const Case cases[] = {
      {{1990, 1, 5, 12}, {1990, 1, 5, 13}, false, false},
      {{1990, 1, 5, 22.5}, {1990, 1, 5, 23.5}, false, false},
      {{1990, 1, 5, 23.5}, {1990, 1, 6, 0}, true, false},  // the fraction is dropped
      {{1990, 1, 0, 24}, {1990, 1, 1, 0}, true, false},
      {{1990, 1, 30, 23}, {1990, 1, 31, 0}, true, true},
      {{1990, 1, 31, 5}, {1990, 1, 31, 6}, false, false},  // no stop without a rollover
      {{2000, 2, 27, 23}, {2000, 2, 28, 0}, true, true},
      {{2000, 2, 30, 23}, {2000, 2, 31, 0}, true, true},
      {{1990, 4, 29, 23}, {1990, 4, 30, 0}, true, true},
      {{1990, 11, 29, 23}, {1990, 11, 30, 0}, true, true},
      {{1990, 3, 29, 23}, {1990, 3, 30, 0}, true, false},
      {{1990, 2.5, 27, 23}, {1990, 2.5, 28, 0}, true, false},  // a fraction is no month
      {{1990, 1, 30.5, 23}, {1990, 1, 31.5, 0}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.Month << "-" << c.from.Day << " " << c.from.Time);
    const THourStep step = AdvanceOneHour(c.from);
    EXPECT_EQ(step.input.Year, c.to.Year);
    EXPECT_EQ(step.input.Month, c.to.Month);
    EXPECT_EQ(step.input.Day, c.to.Day);
    EXPECT_EQ(step.input.Time, c.to.Time);
    EXPECT_EQ(step.rollsOver, c.rollsOver);
    EXPECT_EQ(step.reachesMonthEnd, c.reachesMonthEnd);
  }
}

}  // namespace
}  // namespace ephemeris
