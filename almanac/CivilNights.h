// The nights of civil days: each runs from the Sun's upper transit (local
// noon) to the next and is dated by the day its noon is written in, in the
// clock in use and at the form's rounding; it holds the events written from
// its noon up to the next one. So each day has one night, but where the
// Sun crosses the meridian near the clock's midnight (UT near the date
// line), where a day may have two or none: then the nights are written as
// they fall, none lost and none twice.
#pragma once

#include <vector>

#include "CivilClock.h"
#include "MoonEvents.h"
#include "Night.h"
#include "Result.h"

namespace quelin {

// What an observer asks of the nights.
struct NightSetting {
  ephemeris::precise::GroundPlace place;
  double moonHorizonDegrees = 0;  // the apparent altitude the Moon rises and sets over
  ephemeris::precise::SunLevel darkness = ephemeris::precise::SunLevel::AstronomicalTwilight;
};

struct CivilNight {
  CalendarDay date;            // of its noon
  bool changesOffset = false;  // the clocks change between its noons
  ephemeris::precise::NightSky sky;
};

// A civil day and the nights whose noon is written in it.
struct NightsOfDay {
  CalendarDay date;
  bool skipped = false;  // the clocks jumped over the whole day
  std::vector<CivilNight> nights;
};

// The nights of dayCount civil days from first, at the rounding of the form
// that writes them. The Moon's rises and sets come from the same search
// of each civil day as --rise-set, so both write the same times.
Result<std::vector<NightsOfDay>> ComputeNights(const NightSetting& setting,
                                               const CalendarDay& first, int dayCount,
                                               const CivilClock& clock, Rounding rounding);

}  // namespace quelin
