// Universal Time or the civil time of one zone from the system's time-zone
// database: where its days begin, and how its instants are written.
//
// One rounding rule for every form: an instant is written to the nearest
// second in CSV, and to the nearest minute of that second in the text forms
// (so the text is the CSV rounded to the minute, :30 going up). An offset is
// written as +hh:mm, rounded to the nearest minute, and the clock reading is
// the one of that offset, so the instant stays the same to the second.
// Which span of civil time an event belongs to follows from its time as
// written (CivilSpan.h).
#pragma once

#include <cctz/civil_time.h>
#include <cctz/time_zone.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Instant.h"
#include "Result.h"
#include "Units.h"

namespace quelin {

// A day of the real (Gregorian) calendar.
struct CalendarDay {
  int year = 0;
  int month = 1;
  int day = 1;
  friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

// How finely a form writes its times.
enum class Rounding {
  ToMinute,  // the text forms
  ToSecond,  // CSV
};

// How far an event's written time may lie from its instant: half a minute
// of rounding and half a minute of a rounded offset. A search for the events
// of a civil day or year looks this much beyond both ends, then keeps those
// written in it.
inline constexpr double kWritingMarginDays = 2.0 / kMinutesPerDay;  // two minutes, in days

class CivilClock {
 public:
  static CivilClock Universal();
  // An IANA zone name such as Europe/Paris; the error names an unknown one.
  static Result<CivilClock> OfZone(std::string_view name);

  bool IsUniversal() const { return universal_; }
  const std::string& Name() const { return name_; }  // "UT" or the zone's name

  // The first instant at which the clocks read this civil time: where they
  // showed it twice, the earlier; where they skipped it, the instant they
  // jumped. So a day ends where the next begins, 23 or 25 hours later on a
  // day when the clocks change, as early as it begins on a day the clocks
  // skip. The outside-range error when that instant lies outside the
  // computable years.
  Result<ephemeris::precise::Instant> FirstInstantOf(const cctz::civil_second& reading) const;

  // The civil time an instant is written as at this rounding, and its day.
  cctz::civil_second Written(const ephemeris::precise::Instant& instant, Rounding rounding) const;
  CalendarDay DayOf(const ephemeris::precise::Instant& instant, Rounding rounding) const;

  // "2024-01-11T11:57:24Z", or "+01:00" style in a zone: to the nearest second.
  std::string Iso(const ephemeris::precise::Instant& instant) const;
  // The same for a whole second of UT counted from 1970 January 1, 0 h.
  std::string IsoOfSecond(std::int64_t unixSecond) const;
  // "2024-01-11 11:57" and "11:57": to the nearest minute.
  std::string DateAndMinute(const ephemeris::precise::Instant& instant) const;
  std::string Minute(const ephemeris::precise::Instant& instant) const;
  // The civil minute the text forms write the instant as.
  cctz::civil_minute PrintedMinute(const ephemeris::precise::Instant& instant) const;
  // "UT", or the zone's abbreviation at the written minute ("CET", "CEST";
  // an offset such as "+03" where the database has no abbreviation).
  std::string Label(const ephemeris::precise::Instant& instant) const;

  // The clocks show another offset at the end of the span than at its start.
  bool ChangesOffset(const ephemeris::precise::Instant& from,
                     const ephemeris::precise::Instant& to) const;

  // A civil time of the zone as an instant of UT in whole seconds from 1970
  // January 1, 0 h: the earlier one where the clocks showed it twice, or the
  // later one when the span asks for the last; none where they skipped it.
  enum class Repeated { Earlier, Later };
  std::optional<std::int64_t> SecondOfCivil(const CalendarDay& date, int hour, int minute,
                                            Repeated repeated) const;

  // A civil time, hours from the day's midnight as the zone's clocks count
  // them (0 to 24), as an instant: the Julian day of the day at 0 h and the
  // hours, less the zone's offset then, so that in UT it is the instant the
  // moment forms take. The earlier one where the clocks showed it twice; an
  // error that says so where they skipped it, or the outside-range error.
  Result<ephemeris::precise::Instant> InstantOfCivil(const CalendarDay& date, double hours) const;

 private:
  CivilClock(cctz::time_zone zone, std::string name, bool universal)
      : zone_(zone), name_(std::move(name)), universal_(universal) {}

  struct Reading;
  Reading ReadingAt(std::int64_t unixSecond) const;
  Reading ReadingOf(const ephemeris::precise::Instant& instant, Rounding rounding) const;

  cctz::time_zone zone_;
  std::string name_;
  bool universal_;
};

// Days of a month of the real (Gregorian) calendar.
int DaysOfCalendarMonth(int year, int month);

// The day after this one, month ends and years included.
CalendarDay NextDay(const CalendarDay& date);

// The reading of UT's clocks at a whole second from 1970 January 1, 0 h.
cctz::civil_second UniversalTimeOf(std::int64_t unixSecond);

// The nearest whole second of UT from 1970 January 1, 0 h, and back.
std::int64_t NearestUnixSecond(const ephemeris::precise::Instant& instant);
Result<ephemeris::precise::Instant> InstantOfUnixSecond(std::int64_t unixSecond);

// The instant as a form writes it, in any clock (its offsets are whole
// minutes): the nearest second of UT from 1970 January 1, 0 h, and in the
// text forms the nearest minute of that second. The time between two
// written times is the difference of these, whatever the clocks did.
std::int64_t WrittenUnixSecond(const ephemeris::precise::Instant& instant, Rounding rounding);

}  // namespace quelin
