// Zones come from the time-zone database through cctz; UT is cctz's UTC.
// UT and UTC, less than a second apart, count as one.
#include "CivilClock.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "PreciseEphemeris.h"

namespace quelin {

namespace {

constexpr double kJulianDayOfUnixEpoch = 2440587.5;  // 1970 January 1, 0 h UT
constexpr std::size_t kLongestZoneName = 255;        // a file name's limit
constexpr const char* kUniversalName = "UT";
constexpr std::size_t kShortTextCapacity = 48;
const cctz::civil_second kUnixEpoch(1970, 1, 1, 0, 0, 0);

using Second = cctz::time_point<cctz::seconds>;
using ephemeris::precise::Instant;

Second SecondAt(std::int64_t unixSecond) {
  return Second(cctz::seconds(unixSecond));
}

// A double of this size resolves about 40 microseconds, so a whole second survives the way to a
// Julian date and back through NearestUnixSecond.
double JulianDayOf(Second second) {
  return kJulianDayOfUnixEpoch +
         static_cast<double>(second.time_since_epoch().count()) / kSecondsPerDay;
}

// The nearest multiple of unit, a half going up (towards the later time).
std::int64_t RoundedUp(std::int64_t value, std::int64_t unit) {
  const std::int64_t shifted = value + unit / 2;
  // Division in C++ truncates towards zero, so a negative remainder takes one more off to make it
  // a floor. With unit 60, 90 gives 120 and -90 gives -60, both the later minute, while -91 gives
  // -120.
  const std::int64_t quotient = shifted / unit - (shifted % unit < 0 ? 1 : 0);
  return quotient * unit;
}

// An offset to the nearest minute, a half away from zero.
int OffsetToMinute(int offsetSeconds) {
  // Worked on the magnitude, so that east and west round alike: -17762 s is 296 minutes after
  // rounding, hence -17760 s, written "-04:56".
  const int magnitude = (std::abs(offsetSeconds) + kSecondsPerMinute / 2) / kSecondsPerMinute;
  return (offsetSeconds < 0 ? -magnitude : magnitude) * kSecondsPerMinute;
}

// A name as the database spells them (Europe/Paris, America/Port-au-Prince,
// Etc/GMT+5): never a path that leaves the database's folder.
bool IsZoneName(std::string_view name) {
  if (name.empty() || name.size() > kLongestZoneName || name.front() == '/') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool letterOrDigit =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    // A dot is not among the characters allowed, so no ".." can climb out of a folder.
    if (!letterOrDigit && c != '/' && c != '_' && c != '-' && c != '+') return false;
    // A slash needs a name after it: "Europe/" and "Europe//Paris" are refused.
    if (c == '/' && (i + 1 == name.size() || name[i + 1] == '/')) return false;
  }
  return true;
}

// "+01:00", "-04:56": an offset already rounded to the minute.
std::string OffsetText(int offsetSeconds) {
  // The sign is taken from the whole offset, since the hours alone lose it: -1800 s has 0 hours
  // and must read "-00:30".
  const char sign = offsetSeconds < 0 ? '-' : '+';
  const int minutes = std::abs(offsetSeconds) / kSecondsPerMinute;
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%c%02d:%02d", sign, minutes / kMinutesPerHour,
                minutes % kMinutesPerHour);
  return text.data();
}

enum class Shape {
  IsoSecond,      // 2024-01-11T11:57:24
  DateAndMinute,  // 2024-01-11 11:57
  Minute,         // 11:57
};

std::string CivilText(const cctz::civil_second& civil, Shape shape) {
  std::array<char, 48> text{};
  const int year = static_cast<int>(civil.year());
  switch (shape) {
    case Shape::IsoSecond:
      std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d", year, civil.month(),
                    civil.day(), civil.hour(), civil.minute(), civil.second());
      break;
    case Shape::DateAndMinute:
      std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d", year, civil.month(),
                    civil.day(), civil.hour(), civil.minute());
      break;
    case Shape::Minute:
      std::snprintf(text.data(), text.size(), "%02d:%02d", civil.hour(), civil.minute());
      break;
  }
  return text.data();
}

}  // namespace

// What the clocks show at a whole second: the reading of the rounded offset.
struct CivilClock::Reading {
  cctz::civil_second civil;
  int offsetSeconds = 0;  // a whole number of minutes
  std::string abbreviation;
};

std::int64_t NearestUnixSecond(const Instant& instant) {
  const ephemeris::precise::TwoPartDate ut = instant.Universal();
  // The epoch is taken from the whole part first, so the large numbers cancel before the small
  // part is added and its digits are kept. The floor sends a half to the later second before 1970
  // too: 10.5 gives 11 and -10.5 gives -10, where a bare cast would truncate towards zero.
  return static_cast<std::int64_t>(
      std::floor(((ut.whole - kJulianDayOfUnixEpoch) + ut.part) * kSecondsPerDay + 0.5));
}

cctz::civil_second UniversalTimeOf(std::int64_t unixSecond) {
  return kUnixEpoch + unixSecond;
}

Result<Instant> InstantOfUnixSecond(std::int64_t unixSecond) {
  return Instant::FromUniversal(JulianDayOf(SecondAt(unixSecond)));
}

CivilClock CivilClock::Universal() {
  return CivilClock(cctz::utc_time_zone(), kUniversalName, true);
}

Result<CivilClock> CivilClock::OfZone(std::string_view name) {
  cctz::time_zone zone;
  // The form is checked first, so a name that fails it never reaches the database.
  if (!IsZoneName(name) || !cctz::load_time_zone(std::string(name), &zone)) {
    return Fail("unknown time zone \"" + std::string(name) +
                "\": give an IANA name such as Europe/Paris or America/New_York");
  }
  return CivilClock(zone, std::string(name), false);
}

CivilClock::Reading CivilClock::ReadingAt(std::int64_t unixSecond) const {
  const cctz::time_zone::absolute_lookup local = zone_.lookup(SecondAt(unixSecond));
  const int offset = OffsetToMinute(local.offset);
  // The reading is built from the rounded offset, not taken from cctz. With an offset of 561 s,
  // rounded to 540, it runs 21 s behind the zone's own, but taking the written +00:09 off it gives
  // back the same second of UT.
  return {UniversalTimeOf(unixSecond + offset), offset, local.abbr};
}

std::int64_t WrittenUnixSecond(const Instant& instant, Rounding rounding) {
  const std::int64_t second = NearestUnixSecond(instant);
  // Rounded twice on purpose, so that the text agrees with the CSV: 11:57:29.6 becomes 11:57:30
  // and then 11:58, where rounding straight to the minute would give 11:57.
  return rounding == Rounding::ToSecond ? second : RoundedUp(second, kSecondsPerMinute);
}

CivilClock::Reading CivilClock::ReadingOf(const Instant& instant, Rounding rounding) const {
  // The offset is looked up at the rounded second, not at the instant. If clocks go from 02:00 to
  // 03:00 at 01:00 UT, an instant at 00:59:40 UT rounds to 01:00 and is written 03:00, never the
  // 02:00 they did not show.
  return ReadingAt(WrittenUnixSecond(instant, rounding));
}

Result<Instant> CivilClock::FirstInstantOf(const cctz::civil_second& reading) const {
  const cctz::time_zone::civil_lookup lookup = zone_.lookup(reading);
  // For a reading shown once, pre is its only instant; for one shown twice, the earlier. For a
  // skipped reading pre would lie at or after the jump, so the jump itself is taken.
  const Second first =
      lookup.kind == cctz::time_zone::civil_lookup::SKIPPED ? lookup.trans : lookup.pre;
  return Instant::FromUniversal(JulianDayOf(first));
}

cctz::civil_second CivilClock::Written(const Instant& instant, Rounding rounding) const {
  return ReadingOf(instant, rounding).civil;
}

CalendarDay CivilClock::DayOf(const Instant& instant, Rounding rounding) const {
  // The day follows the written time: 23:59:40 belongs to the next day when written to the minute,
  // and to its own when written to the second.
  const cctz::civil_second civil = Written(instant, rounding);
  return {static_cast<int>(civil.year()), civil.month(), civil.day()};
}

std::string CivilClock::Iso(const Instant& instant) const {
  return IsoOfSecond(NearestUnixSecond(instant));
}

std::string CivilClock::IsoOfSecond(std::int64_t unixSecond) const {
  const Reading reading = ReadingAt(unixSecond);
  // Only the UT clock writes "Z"; a zone whose offset is zero writes "+00:00".
  return CivilText(reading.civil, Shape::IsoSecond) +
         (universal_ ? "Z" : OffsetText(reading.offsetSeconds));
}

std::string CivilClock::DateAndMinute(const Instant& instant) const {
  return CivilText(ReadingOf(instant, Rounding::ToMinute).civil, Shape::DateAndMinute);
}

std::string CivilClock::Minute(const Instant& instant) const {
  return CivilText(ReadingOf(instant, Rounding::ToMinute).civil, Shape::Minute);
}

cctz::civil_minute CivilClock::PrintedMinute(const Instant& instant) const {
  // Dropping the seconds loses nothing: the instant is already at a whole minute and the offset is
  // whole minutes too.
  return cctz::civil_minute(ReadingOf(instant, Rounding::ToMinute).civil);
}

std::string CivilClock::Label(const Instant& instant) const {
  if (universal_) return kUniversalName;
  return ReadingOf(instant, Rounding::ToMinute).abbreviation;
}

bool CivilClock::ChangesOffset(const Instant& from, const Instant& to) const {
  if (universal_) return false;
  const std::int64_t first = NearestUnixSecond(from);
  // The end belongs to the next span, so a change exactly there does not count.
  const std::int64_t last = NearestUnixSecond(to) - 1;
  const int offset = zone_.lookup(SecondAt(first)).offset;
  // Hour by hour, so that a change and its return within the span count too.
  for (std::int64_t second = first; second < last; second += kSecondsPerHour) {
    if (zone_.lookup(SecondAt(second)).offset != offset) return true;
  }
  // The hourly steps stop short of the last second, so it is looked up by itself: in a day of
  // 82800 s they end at 79200, and this reads 82799.
  return zone_.lookup(SecondAt(last)).offset != offset;
}

std::optional<std::int64_t> CivilClock::SecondOfCivil(const CalendarDay& date, int hour, int minute,
                                                      Repeated repeated) const {
  const cctz::time_zone::civil_lookup lookup =
      zone_.lookup(cctz::civil_second(date.year, date.month, date.day, hour, minute, 0));
  if (lookup.kind == cctz::time_zone::civil_lookup::SKIPPED) return std::nullopt;
  // The two differ only for a repeated reading. When clocks go back from +02:00 to +01:00, 02:30
  // is 00:30 UT as the earlier and 01:30 UT as the later.
  const Second second = repeated == Repeated::Later ? lookup.post : lookup.pre;
  return second.time_since_epoch().count();
}

Result<Instant> CivilClock::InstantOfCivil(const CalendarDay& date, double hours) const {
  // The zone is asked about the whole minute only; the rest of the hours comes back in the result.
  // 21.51 hours is 1290.6 minutes, looked up as 21:30.
  const int minutes = static_cast<int>(std::floor(hours * kMinutesPerHour));
  const int hour = minutes / kMinutesPerHour;
  const int minute = minutes % kMinutesPerHour;
  const std::optional<std::int64_t> second = SecondOfCivil(date, hour, minute, Repeated::Earlier);
  if (!second) {
    std::array<char, kShortTextCapacity> text{};
    std::snprintf(text.data(), text.size(), "%02d:%02d on %04d-%02d-%02d", hour, minute, date.year,
                  date.month, date.day);
    return Fail(std::string(text.data()) + " did not happen in " + name_ +
                ": its clocks skipped it");
  }
  const double midnight = ephemeris::precise::ComputeTrueJulianDay(date.year, date.month, date.day);
  // That reading counted as if it were UT, less the instant it is: the offset.
  const double reading = (midnight - kJulianDayOfUnixEpoch) * kSecondsPerDay +
                         static_cast<double>(minutes) * kSecondsPerMinute;
  // At +01:00, 21:30 counted as UT is 3600 s more than its instant, an offset of 1/24 day. Both
  // terms use the whole minute, so the seconds dropped above cancel out.
  const double offsetDays = (reading - static_cast<double>(*second)) / kSecondsPerDay;
  // The full hours are used here, so 21.51 at +01:00 gives 20:30:36 UT. The day and its fraction
  // stay two numbers, which keeps the fraction from being rounded into the large Julian day.
  return Instant::FromUniversal({midnight, hours / kHoursPerDay - offsetDays});
}

int DaysOfCalendarMonth(int year, int month) {
  // Adding a month carries December into the next January; the distance between the two first days
  // is the length, 29 for February 2024.
  const cctz::civil_month first(year, month);
  return static_cast<int>(cctz::civil_day(first + 1) - cctz::civil_day(first));
}

CalendarDay NextDay(const CalendarDay& date) {
  const cctz::civil_day next = cctz::civil_day(date.year, date.month, date.day) + 1;
  return {static_cast<int>(next.year()), next.month(), next.day()};
}

}  // namespace quelin
