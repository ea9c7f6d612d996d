// A date is read by the calendar forms' own reader (EventArguments), so
// its messages and its years are theirs; the clock time and the step are
// read here.
#include "TableArguments.h"

#include <cctz/civil_time.h>

#include <optional>
#include <string>
#include <vector>

#include "Units.h"

namespace quelin {

namespace {

constexpr const char* kDateShapes = "YYYY-MM-DD or YYYY-MM-DDTHH:MM";
constexpr std::int64_t kLongestStepSeconds = 1'000'000'000'000;  // some 31,700 years

struct Unit {
  std::string_view name;
  std::int64_t seconds;
};
constexpr Unit kUnits[] = {
    {"s", 1}, {"min", kSecondsPerMinute}, {"h", kSecondsPerHour}, {"d", kSecondsPerDay}};

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

struct ClockTime {
  int hour = 0;
  int minute = 0;
};

// HH:MM of a day into time; false for anything else.
bool ReadClockTime(std::string_view text, ClockTime& time) {
  if (text.size() != 5 || text[2] != ':' || !AllDigits(text.substr(0, 2)) ||
      !AllDigits(text.substr(3))) {
    return false;
  }
  time.hour = (text[0] - '0') * 10 + (text[1] - '0');
  time.minute = (text[3] - '0') * 10 + (text[4] - '0');
  return time.hour < kHoursPerDay && time.minute < kMinutesPerHour;
}

// One end of the span as a whole second of UT, or its messages.
std::optional<std::int64_t> ReadEnd(std::string_view text, const char* which,
                                    const CivilClock& clock, YearRange years,
                                    CivilClock::Repeated repeated,
                                    std::vector<std::string>& messages) {
  const std::string_view date = text.substr(0, text.find('T'));
  const std::optional<IsoDateTexts> fields = SplitIsoDate(date);
  ClockTime time;
  const bool timeRead =
      date.size() == text.size() || ReadClockTime(text.substr(date.size() + 1), time);
  if (!fields || !timeRead) {
    messages.push_back(std::string("the table's ") + which + " must be " + kDateShapes + ", not " +
                       Quoted(text));
    return std::nullopt;
  }
  const Result<CalendarDay, Refusal> day =
      ReadCalendarDay(fields->year, fields->month, fields->day, years);
  if (!day) {
    for (const std::string& message : day.error().messages) {
      messages.push_back(message + " in the table's " + which + " " + Quoted(text));
    }
    return std::nullopt;
  }
  const std::optional<std::int64_t> second =
      clock.SecondOfCivil(*day, time.hour, time.minute, repeated);
  if (!second) {
    messages.push_back(std::string(text) + " did not happen in " + clock.Name() +
                       ": its clocks skipped it");
    return std::nullopt;
  }
  // In a zone, a civil time near the years' ends may lie outside them in UT.
  const cctz::civil_second universal = UniversalTimeOf(*second);
  if (universal.year() < years.earliest || universal.year() > years.latest) {
    messages.push_back(std::string("the table's ") + which + " " + Quoted(text) + " is in " +
                       std::to_string(universal.year()) + " in UT, outside " +
                       std::to_string(years.earliest) + " to " + std::to_string(years.latest));
    return std::nullopt;
  }
  return *second;
}

std::optional<std::int64_t> ReadStep(std::string_view text, std::vector<std::string>& messages) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  const std::string_view unit = text.substr(digits);
  const std::optional<long long> count = ReadWholeNumber(text.substr(0, digits));
  for (const Unit& known : kUnits) {
    if (unit == known.name && count && *count > 0 &&
        *count <= kLongestStepSeconds / known.seconds) {
      return *count * known.seconds;
    }
  }
  messages.push_back(
      "the step must be a positive whole number with a unit s, min, h or d (10min, 1h, 1d), "
      "not " +
      Quoted(text));
  return std::nullopt;
}

}  // namespace

Result<TableSpan, Refusal> ReadTableSpan(std::string_view from, std::string_view to,
                                         std::string_view step, const CivilClock& clock,
                                         YearRange years) {
  std::vector<std::string> messages;
  const std::optional<std::int64_t> first =
      ReadEnd(from, "start", clock, years, CivilClock::Repeated::Earlier, messages);
  const std::optional<std::int64_t> last =
      ReadEnd(to, "end", clock, years, CivilClock::Repeated::Later, messages);
  const std::optional<std::int64_t> seconds = ReadStep(step, messages);
  if (!messages.empty()) return Refusal{std::move(messages)};
  if (*first > *last) {
    return Refusal{{"the table's start " + Quoted(from) + " is after its end " + Quoted(to)}};
  }
  const std::uint64_t rows = static_cast<std::uint64_t>((*last - *first) / *seconds) + 1;
  if (rows > kMostTableRows) {
    return Refusal{{"the table would have " + std::to_string(rows) + " rows, more than the " +
                    std::to_string(kMostTableRows) +
                    " quelin writes: take a longer step or a shorter span"}};
  }
  return TableSpan{*first, *seconds, rows};
}

}  // namespace quelin
