// The page's own words in each language the calendar carries. The names of
// months and days are not here: they come from the locale data (CLDR,
// through QLocale). Every text is UTF-8; %1, %2 and %3 are filled in as
// QString::arg fills them.
#pragma once

#include <array>
#include <string_view>

namespace calendar {

inline constexpr std::size_t kPhaseKinds = 4;    // by ephemeris::precise::PhaseKind
inline constexpr std::size_t kEclipseKinds = 7;  // by quelin::EclipseKind

struct PageWords {
  std::string_view language;  // ISO 639-1, as QLocale::languageToCode gives it
  std::array<const char*, kPhaseKinds> phases;
  std::array<const char*, kEclipseKinds> eclipses;
  const char* bigFullMoon;
  const char* smallFullMoon;
  const char* blueMoon;
  const char* perigee;
  const char* apogee;
  const char* seenHere;
  const char* notSeenHere;
  // A cell's short forms.
  const char* upAllDay;
  const char* downAllDay;
  const char* skipped;
  const char* belowHorizon;
  const char* percent;  // %1: a whole number
  // North, south, east, west after a place's degrees.
  std::array<const char*, 4> compass;
  const char* zoneClock;       // %1: the zone's name ("Europe/Paris time")
  const char* universalClock;  // Universal Time
  const char* timesIn;         // the subtitle's; %1: the zone's name or universalClock
  const char* title;           // %1: the month's name, %2: the year
  const char* calendarTitle;   // the year page's and a file's, %1: a year, a month or a range
  const char* range;           // %1 to %2
  const char* dateFormat;      // a day of a month, as QLocale::toString takes it
  const char* dayAndTime;      // on the year page: %1 a day of the month, %2 a time
  const char* qualified;       // %1 words, %2 what more is said of them
  const char* big;             // of a full moon on the year page
  const char* small;
  // The footer: %1 the hour, %2 the clock, %3 the place.
  const char* sightFromPlace;
  const char* sightFromCentre;
  const char* timesWithPlace;  // %1: the clock
  const char* timesWithoutPlace;
  const char* figure;
  const char* apsides;
  const char* blueMoonNote;
  const char* eclipsesWithPlace;
  const char* eclipsesWithoutPlace;
  const char* horizonNote;
  const char* clocksChange;  // %1: the days
  const char* daySkipped;    // %1: the day
  const char* method;
  const char* yearEvents;  // what the year page says under each month
  // With --dark: the times over a horizon that hills raise (or a height
  // lowers), %1 the clock, %2 raisedHorizon or loweredHorizon; the night
  // bar, %1 the Sun's depth in degrees, %2 the horizon the Moon is under.
  const char* timesOverHorizon;
  const char* nightBar;
  const char* seaHorizon;      // the horizon itself
  const char* raisedHorizon;   // %1: degrees
  const char* loweredHorizon;  // %1: degrees
};

// The words of a language by its ISO 639-1 code; none where the calendar
// has none.
const PageWords* PageWordsOf(std::string_view language);

// English: the words without a locale, and where a language has none.
const PageWords& EnglishWords();

}  // namespace calendar
