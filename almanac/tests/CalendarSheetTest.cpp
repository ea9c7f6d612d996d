// What a month's page says, in the clocks that make it hard: a phase on the
// day it is written in, and a Moon drawn for every day, even one the clocks
// skipped.
#include "CalendarSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using quelin::CalendarSettings;
using quelin::MonthSheet;

CalendarSettings SettingsOf(int year, const std::string& zone) {
  CalendarSettings settings;
  settings.year = year;
  settings.clock = *quelin::CivilClock::OfZone(zone);
  return settings;
}

double DegreesApart(double a, double b) {
  return std::fabs(std::remainder(a - b, 360.0));
}

TEST(CalendarSheetTest, APhaseIsOnTheDayItsMinuteIsWrittenIn) {
  // The last quarter of 1681-12-31T23:59:48+04:58 is written 1682-01-01 00:00.
  const CalendarSettings settings1682 = SettingsOf(1682, "Asia/Bishkek");
  const quelin::Result<MonthSheet> january = quelin::ComputeMonthSheet(settings1682, 1);
  ASSERT_TRUE(january);
  ASSERT_EQ(january->days[0].phases.size(), 1u);
  EXPECT_EQ(january->days[0].phases[0].words, "Last quarter");
  EXPECT_EQ(january->days[0].phases[0].time, "00:00");

  const quelin::Result<MonthSheet> december =
      quelin::ComputeMonthSheet(SettingsOf(1681, "Asia/Bishkek"), 12);
  ASSERT_TRUE(december);
  EXPECT_TRUE(december->days.back().phases.empty());  // not on December 31 at 23:59
}

TEST(CalendarSheetTest, ADaySkippedByTheClocksHasTheMoonOfItsDate) {
  // Samoa went from 2011-12-29 to 2011-12-31: the 30th's Moon is drawn where
  // the clocks jumped, between its neighbours, never at some other date.
  const quelin::Result<MonthSheet> december =
      quelin::ComputeMonthSheet(SettingsOf(2011, "Pacific/Apia"), 12);
  ASSERT_TRUE(december);
  const quelin::DiscFigures& before = december->days[28].disc;
  const quelin::DiscFigures& skipped = december->days[29].disc;
  const quelin::DiscFigures& after = december->days[30].disc;
  EXPECT_GT(skipped.litFraction, before.litFraction);  // waxing towards the first quarter
  EXPECT_LT(skipped.litFraction, after.litFraction);
  EXPECT_LT(DegreesApart(skipped.brightLimbFromTop, before.brightLimbFromTop), 20);
}

}  // namespace
