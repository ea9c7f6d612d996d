// The one rule for which events a span holds: an instant belongs to the
// span its time is written in, in the clock in use, at the form's rounding.
#include "CivilSpan.h"

#include <gtest/gtest.h>

#include <cctz/time_zone.h>

#include <string>

#include "Units.h"

namespace {

using ephemeris::precise::DaysBetween;
using ephemeris::precise::Instant;
using quelin::CivilClock;
using quelin::CivilSpan;
using quelin::Rounding;
using quelin::SpanSide;

CivilClock ClockOf(const std::string& zone) {
  return zone == "UT" ? CivilClock::Universal() : *CivilClock::OfZone(zone);
}

// The instant of a civil time of UT and a fraction of a second after it.
Instant Ut(const cctz::civil_second& civil, double extraSeconds = 0) {
  const std::int64_t second =
      cctz::convert(civil, cctz::utc_time_zone()).time_since_epoch().count();
  return quelin::InstantOfUnixSecond(second)->PlusDays(extraSeconds / quelin::kSecondsPerDay);
}

struct Case {
  const char* what;
  const char* zone;
  CivilSpan span;
  cctz::civil_second ut;
  double extraSeconds;
  Rounding rounding;
  SpanSide side;
};

TEST(CivilSpanTest, AnInstantBelongsToTheSpanOfItsWrittenTime) {
  const cctz::civil_second bishkekLastQuarter(1681, 12, 31, 19, 1, 48);  // 23:59:48+04:58
  const cctz::civil_second newYorkApogee(2028, 1, 1, 3, 52, 10);         // 22:52 EST
  const Case cases[] = {
      {"Bishkek's +04:58:24, to the minute: 1682-01-01 00:00", "Asia/Bishkek",
       quelin::YearSpan(1682), bishkekLastQuarter, 0, Rounding::ToMinute, SpanSide::Within},
      {"the same to the second: 1681-12-31T23:59:48", "Asia/Bishkek", quelin::YearSpan(1682),
       bishkekLastQuarter, 0, Rounding::ToSecond, SpanSide::Before},
      {"the same to the second, in 1681", "Asia/Bishkek", quelin::YearSpan(1681),
       bishkekLastQuarter, 0, Rounding::ToSecond, SpanSide::Within},
      {"the same in UT", "UT", quelin::YearSpan(1682), bishkekLastQuarter, 0, Rounding::ToMinute,
       SpanSide::Before},
      {"an apogee on New York's New Year's Eve", "America/New_York", quelin::YearSpan(2027),
       newYorkApogee, 0, Rounding::ToMinute, SpanSide::Within},
      {"the same in CSV", "America/New_York", quelin::YearSpan(2027), newYorkApogee, 0,
       Rounding::ToSecond, SpanSide::Within},
      {"the same in UT: 2028", "UT", quelin::YearSpan(2027), newYorkApogee, 0, Rounding::ToMinute,
       SpanSide::After},
      {"half a minute goes up to the next year", "UT", quelin::YearSpan(2025),
       cctz::civil_second(2024, 12, 31, 23, 59, 30), 0, Rounding::ToMinute, SpanSide::Within},
      {"but not to the second", "UT", quelin::YearSpan(2025),
       cctz::civil_second(2024, 12, 31, 23, 59, 30), 0, Rounding::ToSecond, SpanSide::Before},
      {"0.4 s before midnight, to the second", "UT", quelin::YearSpan(2025),
       cctz::civil_second(2024, 12, 31, 23, 59, 59), 0.6, Rounding::ToSecond, SpanSide::Within},
      {"0.6 s after 23:59:29, to the minute", "UT", quelin::YearSpan(2024),
       cctz::civil_second(2024, 12, 31, 23, 59, 29), 0.6, Rounding::ToMinute, SpanSide::After},
      {"the day the clocks go forward: 23:59:40 CEST to the minute", "Europe/Paris",
       quelin::DaySpan({2024, 3, 31}), cctz::civil_second(2024, 3, 31, 21, 59, 40), 0,
       Rounding::ToMinute, SpanSide::After},
      {"the same to the second", "Europe/Paris", quelin::DaySpan({2024, 3, 31}),
       cctz::civil_second(2024, 3, 31, 21, 59, 40), 0, Rounding::ToSecond, SpanSide::Within},
      {"its first minute, 00:00:20 CET", "Europe/Paris", quelin::DaySpan({2024, 3, 31}),
       cctz::civil_second(2024, 3, 30, 23, 0, 20), 0, Rounding::ToMinute, SpanSide::Within},
      {"a leap day", "UT", quelin::MonthSpan(2024, 2), cctz::civil_second(2024, 2, 29, 12, 0, 0), 0,
       Rounding::ToSecond, SpanSide::Within},
      {"the month's end is the next month's", "UT", quelin::MonthSpan(2024, 2),
       cctz::civil_second(2024, 3, 1, 0, 0, 0), 0, Rounding::ToSecond, SpanSide::After},
  };
  for (const Case& c : cases) {
    const quelin::WrittenSpan span(c.span, ClockOf(c.zone), c.rounding);
    EXPECT_EQ(span.SideOf(Ut(c.ut, c.extraSeconds)), c.side) << c.what;
  }
}

TEST(CivilSpanTest, ASpanRunsBetweenTheFirstInstantsOfItsEnds) {
  constexpr double kHourSlack = 1e-6;  // a Julian day's double holds some 10 microseconds
  const struct {
    const char* what;
    const char* zone;
    quelin::CalendarDay day;
    double hours;
  } days[] = {
      {"the clocks go forward", "Europe/Paris", {2024, 3, 31}, 23},
      {"the clocks go back", "Europe/Paris", {2024, 10, 27}, 25},
      {"a day Samoa skipped", "Pacific/Apia", {2011, 12, 30}, 0},
      {"a day of UT", "UT", {2024, 1, 11}, 24},
  };
  for (const auto& d : days) {
    const CivilClock clock = ClockOf(d.zone);
    const quelin::Result<quelin::InstantSpan> instants =
        quelin::InstantsOf(quelin::DaySpan(d.day), clock);
    ASSERT_TRUE(instants) << d.what;
    EXPECT_NEAR(DaysBetween(instants->from, instants->to) * quelin::kHoursPerDay, d.hours,
                kHourSlack)
        << d.what;
    const quelin::Result<quelin::InstantSpan> search =
        quelin::SearchSpanOf(quelin::DaySpan(d.day), clock);
    ASSERT_TRUE(search) << d.what;
    EXPECT_NEAR(DaysBetween(search->from, instants->from) * quelin::kHoursPerDay,
                quelin::kWritingMarginDays * quelin::kHoursPerDay, kHourSlack);
    EXPECT_NEAR(DaysBetween(instants->to, search->to) * quelin::kHoursPerDay,
                quelin::kWritingMarginDays * quelin::kHoursPerDay, kHourSlack);
  }
}

TEST(CivilSpanTest, KeepsTheEventsWrittenInTheSpanInTheirOrder) {
  struct Event {
    int id;
    Instant instant;
  };
  const std::vector<Event> events{{1, Ut(cctz::civil_second(2024, 12, 31, 23, 59, 29))},
                                  {2, Ut(cctz::civil_second(2024, 12, 31, 23, 59, 31))},
                                  {3, Ut(cctz::civil_second(2025, 6, 1, 0, 0, 0))},
                                  {4, Ut(cctz::civil_second(2025, 12, 31, 23, 59, 40))}};
  const quelin::WrittenSpan span(quelin::YearSpan(2025), CivilClock::Universal(),
                                 Rounding::ToMinute);
  const std::vector<Event> kept = span.Kept(events, [](const Event& e) { return e.instant; });
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].id, 2);
  EXPECT_EQ(kept[1].id, 3);
}

}  // namespace
