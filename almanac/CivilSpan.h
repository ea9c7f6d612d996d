// Which events a span of civil time holds: the one rule of every form that
// writes events (text, CSV, a calendar's page, an iCalendar file). An event
// belongs to the year, month or day (or night) in which its time is
// written: in the clock in use, at the form's rounding. So a year's list,
// its CSV and its calendar file hold what they print, and each year takes
// up where the one before it ends.
#pragma once

#include <cctz/civil_time.h>

#include <vector>

#include "CivilClock.h"
#include "Instant.h"
#include "Result.h"

namespace quelin {

// The readings of a clock from start, up to but not including end: a
// year, a month, a day, or a night from one noon to the next (the written
// times of its two noons), dated by its start.
struct CivilSpan {
  cctz::civil_second start;
  cctz::civil_second end;
};
CivilSpan YearSpan(int year);
CivilSpan MonthSpan(int year, int month);
CivilSpan DaySpan(const CalendarDay& day);

// Two instants, the first included.
struct InstantSpan {
  ephemeris::precise::Instant from;
  ephemeris::precise::Instant to;
};

// The instants a span runs between in the clock: its start's first
// instant (the instant of the jump where the clocks skipped it) and its
// end's; the outside-range error where they lie outside the computable years.
Result<InstantSpan> InstantsOf(const CivilSpan& span, const CivilClock& clock);

// What a search for the events written in a span covers: its instants and
// the writing margin beyond both ends, so that every event written in it
// is among those found.
Result<InstantSpan> SearchSpanOf(const CivilSpan& span, const CivilClock& clock);

// Where an instant is written against a span.
enum class SpanSide { Before, Within, After };

// A span of civil time as a form writes its times.
class WrittenSpan {
 public:
  WrittenSpan(const CivilSpan& span, CivilClock clock, Rounding rounding)
      : span_(span), clock_(std::move(clock)), rounding_(rounding) {}

  SpanSide SideOf(const ephemeris::precise::Instant& instant) const;
  bool Holds(const ephemeris::precise::Instant& instant) const {
    return SideOf(instant) == SpanSide::Within;
  }

  Result<InstantSpan> Search() const { return SearchSpanOf(span_, clock_); }

  // The events written in the span, in their order; instantOf gives an
  // event's instant (an eclipse's greatest).
  template <typename Event, typename InstantOf>
  std::vector<Event> Kept(std::vector<Event> events, InstantOf instantOf) const {
    std::erase_if(events, [&](const Event& event) { return !Holds(instantOf(event)); });
    return events;
  }

  const CivilClock& Clock() const { return clock_; }

 private:
  CivilSpan span_;
  CivilClock clock_;
  Rounding rounding_;
};

}  // namespace quelin
