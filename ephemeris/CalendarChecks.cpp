// The calendar checks of the input fields, in their fixed order.
#include <cmath>
#include <utility>

#include "CalendarInput.h"
#include "MonthLengths.h"

namespace ephemeris {

namespace {

constexpr double kFirstYear = 1600;
constexpr double kLastYear = 2050;
constexpr double kFirstMonth = 1;
constexpr double kLastMonth = 12;
constexpr double kFirstDay = 1;
constexpr double kLastDay = kLongestMonth;
constexpr double kFirstHour = 0;
constexpr double kLastHour = 24;
constexpr double kDaysOfShortMonth = 30;

constexpr const char* kYearMessage = "the year must be between 1600 and 2050";
constexpr const char* kMonthMessage = "the month must be between 1 and 12";
constexpr const char* kDayMessage = "the day must be between 1 and 31";
constexpr const char* kTimeMessage = "the time must be between 0 and 24";
constexpr const char* kShortMonthMessage = "this month doesnt have 31 days in it)";
constexpr const char* kFebruaryMessage = "29 days max in Feb. if it is a leap yr.)";

// Both bounds are allowed values, so a time of 24 passes. NaN compares false with both and so is
// not outside; IsFinite is the function that tells it.
bool Outside(double value, double low, double high) {
  return value < low || value > high;
}

}  // namespace

bool IsFinite(const TCalendarInput& input) {
  return std::isfinite(input.Year) && std::isfinite(input.Month) && std::isfinite(input.Day) &&
         std::isfinite(input.Time);
}

quelin::Status<FailedChecks> CheckCalendarInput(const TCalendarInput& input) {
  // No check ends the run early, so one input can collect several messages, and their order is the
  // order of the tests below.
  std::vector<std::string> failures;
  if (Outside(input.Year, kFirstYear, kLastYear)) failures.emplace_back(kYearMessage);
  if (Outside(input.Month, kFirstMonth, kLastMonth)) failures.emplace_back(kMonthMessage);
  if (Outside(input.Day, kFirstDay, kLastDay)) failures.emplace_back(kDayMessage);
  if (Outside(input.Time, kFirstHour, kLastHour)) failures.emplace_back(kTimeMessage);
  // This runs even when the day has failed its own range: day 32 in a month of 30 days gives both
  // messages. Day 31 there gives only this one.
  if (input.Day > kDaysOfShortMonth && DaysOfMonth(input.Month) == kDaysOfShortMonth) {
    failures.emplace_back(kShortMonthMessage);
  }
  // February needs its own test, because the one above fires only when DaysOfMonth gives exactly
  // 30. The year plays no part in it.
  if (input.Day > kLeapDayOfFebruary && input.Month == kFebruary) {
    failures.emplace_back(kFebruaryMessage);
  }
  // The failed result carries the whole list; Done is returned only when the list is empty.
  if (!failures.empty()) return FailedChecks{std::move(failures)};
  return quelin::Done{};
}

}  // namespace ephemeris
