// Latitude and longitude are plain numbers; year, month and day whole
// numbers in digits. A value outside its range is named as typed, so that
// "20x4" is told apart from a year out of range.
#include "EventArguments.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quelin {

namespace {

constexpr double kLongitudeLimit = 180;  // degrees either side of Greenwich
constexpr const char* kLatitudeMessage =
    "the latitude must be a number from -90 to 90 (degrees, north positive)";
constexpr const char* kLongitudeMessage =
    "the longitude must be a number from -180 to 180 (degrees, east positive)";
constexpr const char* kHoursMessage = "the time must be a number from 0 to 24 (hours)";
constexpr double kLowestHeightMetres = -500;
constexpr double kHighestHeightMetres = 9000;
constexpr const char* kHeightMessage =
    "the height must be a number from -500 to 9000 (metres above sea level)";
constexpr int kFirstMonth = 1;
constexpr int kLastMonth = 12;
constexpr int kFirstDay = 1;
constexpr int kLongestMonth = 31;
constexpr int kFebruary = 2;
constexpr int kLeapDay = 29;  // of February
constexpr std::string_view kFirstOfTheMonth = "1";

// Appended piece by piece: GCC 12 at -O3 takes "\"" + std::string for an
// overlapping copy (-Wrestrict) and stops the Release build.

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> ReadPlainNumber(std::string_view text) {
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  int points = 0;
  int figures = 0;
  for (char c : digits) {
    if (c == '.') {
      ++points;
    } else if (IsDigit(c)) {
      ++figures;
    } else {
      return std::nullopt;
    }
  }
  if (figures == 0 || points > 1) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

namespace {

double ReadDegrees(std::string_view text, double limit, const char* message,
                   std::vector<std::string>& messages) {
  const std::optional<double> degrees = ReadPlainNumber(text);
  if (!degrees || std::fabs(*degrees) > limit) {
    messages.push_back(std::string(message) + ", not " + Quoted(text));
    return 0;
  }
  return *degrees;
}

// Hours of the day, from 0 to 24 both included.
double ReadHours(std::string_view text, std::vector<std::string>& messages) {
  const std::optional<double> hours = ReadPlainNumber(text);
  if (hours && *hours >= 0 && *hours <= kHoursPerDay) return *hours;
  messages.push_back(std::string(kHoursMessage) + ", not " + Quoted(text));
  return 0;
}

// A whole number from first to last, or its message.
std::optional<int> ReadWholeIn(std::string_view text, const char* name, int first, int last,
                               std::vector<std::string>& messages) {
  const std::optional<long long> value = ReadWholeNumber(text);
  if (!value) {
    messages.push_back(std::string("the ") + name + " must be a whole number, not " + Quoted(text));
    return std::nullopt;
  }
  if (*value < first || *value > last) {
    messages.push_back(std::string("the ") + name + " must be between " + std::to_string(first) +
                       " and " + std::to_string(last) + ", not " + Quoted(text));
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

std::optional<CalendarDay> ReadDay(std::string_view yearText, std::string_view monthText,
                                   std::string_view dayText, YearRange range,
                                   std::vector<std::string>& messages) {
  const std::optional<int> year =
      ReadWholeIn(yearText, "year", range.earliest, range.latest, messages);
  const std::optional<int> month =
      ReadWholeIn(monthText, "month", kFirstMonth, kLastMonth, messages);
  const std::optional<int> day = ReadWholeIn(dayText, "day", kFirstDay, kLongestMonth, messages);
  if (!year || !month || !day) return std::nullopt;
  if (const int days = DaysOfCalendarMonth(*year, *month); *day > days) {
    messages.push_back(*month == kFebruary && *day == kLeapDay
                           ? "February 29 is not a day of " + std::to_string(*year) +
                                 ", which is no leap year"
                           : "the day must be between 1 and " + std::to_string(days) + " in " +
                                 std::to_string(*year) + "-" + (*month < 10 ? "0" : "") +
                                 std::to_string(*month) + ", not " + Quoted(dayText));
    return std::nullopt;
  }
  return CalendarDay{*year, *month, *day};
}

}  // namespace

std::optional<IsoDateTexts> SplitIsoDate(std::string_view text) {
  constexpr std::size_t kLength = 10;  // YYYY-MM-DD
  constexpr std::size_t kFirstDash = 4;
  constexpr std::size_t kSecondDash = 7;
  if (text.size() != kLength || text[kFirstDash] != '-' || text[kSecondDash] != '-') {
    return std::nullopt;
  }
  return IsoDateTexts{text.substr(0, kFirstDash), text.substr(kFirstDash + 1, 2),
                      text.substr(kSecondDash + 1)};
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

std::optional<long long> ReadWholeNumber(std::string_view text) {
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Too many digits is still a whole number, only far out of any range.
  if (error == std::errc::result_out_of_range) value = std::numeric_limits<long long>::max();
  return negative ? -value : value;
}

Result<int, Refusal> ReadYear(std::string_view year, YearRange range) {
  std::vector<std::string> messages;
  const std::optional<int> value =
      ReadWholeIn(year, "year", range.earliest, range.latest, messages);
  if (!value) return Refusal{std::move(messages)};
  return *value;
}

Result<CalendarDay, Refusal> ReadCalendarDay(std::string_view year, std::string_view month,
                                             std::string_view day, YearRange range) {
  std::vector<std::string> messages;
  const std::optional<CalendarDay> date = ReadDay(year, month, day, range, messages);
  if (!date) return Refusal{std::move(messages)};
  return *date;
}

Result<ephemeris::precise::GroundPlace, Refusal> ReadGroundPlace(std::string_view latitude,
                                                                 std::string_view longitude) {
  std::vector<std::string> messages;
  ephemeris::precise::GroundPlace place;
  place.latitude =
      ReadDegrees(latitude, ephemeris::precise::kLatitudeLimitDegrees, kLatitudeMessage, messages);
  place.longitude = ReadDegrees(longitude, kLongitudeLimit, kLongitudeMessage, messages);
  if (!messages.empty()) return Refusal{std::move(messages)};
  return place;
}

Result<double, Refusal> ReadHeight(std::string_view metres) {
  const std::optional<double> height = ReadPlainNumber(metres);
  if (height && *height >= kLowestHeightMetres && *height <= kHighestHeightMetres) return *height;
  return Refusal{{std::string(kHeightMessage) + ", not " + Quoted(metres)}};
}

namespace {

struct DayTexts {
  std::string_view year, month, day;
};

// LAT LON YEAR MONTH DAY, their messages added in the order of the arguments.
std::optional<RiseSetArguments> ReadPlaceAndDay(std::string_view latitude,
                                                std::string_view longitude, const DayTexts& day,
                                                std::vector<std::string>& messages) {
  const auto place = ReadGroundPlace(latitude, longitude);
  const auto date = ReadCalendarDay(day.year, day.month, day.day);
  for (std::string& message : MessagesOf(place)) messages.push_back(std::move(message));
  for (std::string& message : MessagesOf(date)) messages.push_back(std::move(message));
  if (!place || !date) return std::nullopt;
  return RiseSetArguments{*place, *date};
}

}  // namespace

Result<RiseSetArguments, Refusal> ReadRiseSetArguments(std::span<const std::string_view> fields) {
  const std::string_view day = fields.size() > 4 ? fields[4] : kFirstOfTheMonth;
  std::vector<std::string> messages;
  const std::optional<RiseSetArguments> read =
      ReadPlaceAndDay(fields[0], fields[1], {fields[2], fields[3], day}, messages);
  if (!messages.empty()) return Refusal{std::move(messages)};
  return *read;
}

Result<SightArguments, Refusal> ReadSightArguments(std::string_view latitude,
                                                   std::string_view longitude,
                                                   std::span<const std::string_view> fields) {
  std::vector<std::string> messages;
  const std::optional<RiseSetArguments> read =
      ReadPlaceAndDay(latitude, longitude, {fields[0], fields[1], fields[2]}, messages);
  const double hours = ReadHours(fields[3], messages);
  if (!messages.empty()) return Refusal{std::move(messages)};
  return SightArguments{read->place, read->date, hours};
}

}  // namespace quelin
