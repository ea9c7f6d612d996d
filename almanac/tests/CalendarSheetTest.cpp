// What a month's page says, in the clocks that make it hard: a phase on the
// day it is written in, and a day the clocks skipped told as such, its
// Moon that of its date, for a page that would draw one; with --dark, each
// day's night bar and what it is reckoned by, as facts.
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
  EXPECT_EQ(january->days[0].phases[0].kind, ephemeris::precise::PhaseKind::LastQuarter);
  EXPECT_EQ(january->days[0].phases[0].time.minute, "00:00");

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
  EXPECT_FALSE(december->days[28].skipped);
  EXPECT_TRUE(december->days[29].skipped);
  EXPECT_FALSE(december->days[30].skipped);
  EXPECT_TRUE(december->days[29].phases.empty());
  const quelin::DiscFigures& before = december->days[28].disc;
  const quelin::DiscFigures& skipped = december->days[29].disc;
  const quelin::DiscFigures& after = december->days[30].disc;
  EXPECT_GT(skipped.litFraction, before.litFraction);  // waxing towards the first quarter
  EXPECT_LT(skipped.litFraction, after.litFraction);
  EXPECT_LT(DegreesApart(skipped.brightLimbFromTop, before.brightLimbFromTop), 20);
}

TEST(CalendarSheetTest, WithDarkEachDayHasItsNightAndTheSheetWhatItIsReckonedBy) {
  CalendarSettings settings = SettingsOf(2011, "Pacific/Apia");
  settings.place = ephemeris::precise::GroundPlace{-13.83, -171.76};
  quelin::NightSetting nights{*settings.place};
  nights.moonHorizonDegrees = 3;
  nights.darkness = ephemeris::precise::SunLevel::NauticalTwilight;
  settings.nights = nights;
  const quelin::Result<MonthSheet> december = quelin::ComputeMonthSheet(settings, 12);
  ASSERT_TRUE(december);
  EXPECT_EQ(december->moonHorizonDegrees, 3);
  ASSERT_TRUE(december->darkSunDepthDegrees);
  EXPECT_EQ(*december->darkSunDepthDegrees, 12);
  for (const quelin::DaySheet& day : december->days) {
    // The day the clocks skipped has no noon, so no night of its own.
    ASSERT_EQ(day.night.has_value(), !day.skipped) << day.day;
    if (!day.night) continue;
    const quelin::NightBar& bar = *day.night;
    ASSERT_EQ(bar.dark.size(), 1u) << day.day;  // one dark stretch a night, in the tropics
    EXPECT_GT(bar.dark[0].first, 0);
    EXPECT_LT(bar.dark[0].second, 1);
    for (const quelin::NightBar::Part& moonless : bar.moonless) {
      EXPECT_GE(moonless.first, bar.dark[0].first) << day.day;
      EXPECT_LE(moonless.second, bar.dark[0].second) << day.day;
    }
    ASSERT_TRUE(bar.midnight) << day.day;
    EXPECT_GT(*bar.midnight, bar.dark[0].first);
    EXPECT_LT(*bar.midnight, bar.dark[0].second);
  }
  // Hills 3 degrees up: the Moon rises later and sets earlier than over the sea.
  settings.nights.reset();
  const quelin::Result<MonthSheet> overSea = quelin::ComputeMonthSheet(settings, 12);
  ASSERT_TRUE(overSea);
  EXPECT_EQ(overSea->moonHorizonDegrees, 0);
  EXPECT_FALSE(overSea->darkSunDepthDegrees);
  const quelin::DaySheet& hills = december->days[10];
  const quelin::DaySheet& sea = overSea->days[10];
  ASSERT_EQ(hills.rises.size(), 1u);
  ASSERT_EQ(sea.rises.size(), 1u);
  EXPECT_GT(hills.rises[0].minute, sea.rises[0].minute);
  EXPECT_FALSE(sea.night);
}

}  // namespace
