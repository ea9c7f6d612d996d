// The arguments of the forms that work on the real calendar (--phases,
// --rise-set and every form after them), read and checked in one place: a
// refusal holds every message, in the order of the arguments, and each
// message names the value as it was typed.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CalendarInput.h"
#include "CivilClock.h"
#include "MoonEvents.h"
#include "Result.h"

namespace quelin {

// The years a form computes, both included.
struct YearRange {
  int earliest = 0;
  int latest = 0;
};

// The calendar forms' years. Their figures are times to the minute, so the
// years are those in which Delta T, the Earth's clock error, is known or
// foreseen well enough for a minute to mean something: from the telescopic
// era (about 20 s of uncertainty near 1600, under a second after 1900) to
// two centuries ahead, where published predictions of Delta T part by a
// minute or so. The lunar theory and the Delta T expressions themselves
// reach further (-1999 to 3000); the times there would be guesses.
inline constexpr YearRange kEventYears{1600, 2200};
// The calculator window's years, which its own forms keep.
inline constexpr YearRange kWindowYears{1600, 2050};

struct RiseSetArguments {
  ephemeris::precise::GroundPlace place;
  CalendarDay date;  // day 1 when only a month was given
};

// The place, the civil day and the hour of --at.
struct SightArguments {
  ephemeris::precise::GroundPlace place;
  CalendarDay date;
  double hours = 0;  // of the civil day as the clocks count them, 0 to 24
};

using Refusal = ephemeris::FailedChecks;

// A value as typed, in double quotes, for a message that names it.
std::string Quoted(std::string_view text);

// A whole number written in digits, with an optional sign, and nothing else.
std::optional<long long> ReadWholeNumber(std::string_view text);

// The year, month and day of a date laid out YYYY-MM-DD: four characters,
// two and two between dashes (whether they are digits, and a day, is
// ReadCalendarDay's to say); none for any other layout.
struct IsoDateTexts {
  std::string_view year, month, day;
};
std::optional<IsoDateTexts> SplitIsoDate(std::string_view text);

// An optional sign, then digits with an optional decimal point (at least
// one digit), and nothing else: no exponent, no blank, as the help says.
std::optional<double> ReadPlainNumber(std::string_view text);

// YEAR as a whole number within the range.
Result<int, Refusal> ReadYear(std::string_view year, YearRange range = kEventYears);

// YEAR MONTH DAY: whole numbers that make a day of the real (Gregorian)
// calendar, February 29 only in leap years.
Result<CalendarDay, Refusal> ReadCalendarDay(std::string_view year, std::string_view month,
                                             std::string_view day, YearRange range = kEventYears);

// LAT LON: plain numbers in degrees, north and east positive. A plain
// number is an optional sign, digits and an optional decimal point: no
// exponent, no blank.
Result<ephemeris::precise::GroundPlace, Refusal> ReadGroundPlace(std::string_view latitude,
                                                                 std::string_view longitude);

// METRES of --height: a plain number of metres above sea level, from the
// shore of the Dead Sea to above the highest summit.
Result<double, Refusal> ReadHeight(std::string_view metres);

// LAT LON YEAR MONTH DAY, or LAT LON YEAR MONTH.
Result<RiseSetArguments, Refusal> ReadRiseSetArguments(std::span<const std::string_view> fields);

// LAT LON of --at, then YEAR MONTH DAY TIME; TIME a plain number of hours.
Result<SightArguments, Refusal> ReadSightArguments(std::string_view latitude,
                                                   std::string_view longitude,
                                                   std::span<const std::string_view> fields);

// The messages of a refusal, or none.
template <typename Value>
std::vector<std::string> MessagesOf(const Result<Value, Refusal>& read) {
  return read ? std::vector<std::string>{} : read.error().messages;
}

}  // namespace quelin
