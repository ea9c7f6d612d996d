// quelin --calendar without the drawing: its settings, the files they make,
// and what each month's page tells, day by day. No words: the page says
// them in the reader's language.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Apsides.h"
#include "CivilClock.h"
#include "CivilNights.h"
#include "DiscFigures.h"
#include "Eclipses.h"
#include "MoonEvents.h"

namespace quelin {

enum class Paper { A4, Letter };
enum class WeekStart { Monday, Sunday };
enum class PageFormat { Pdf, Svg, Png };

struct CalendarSettings {
  int year = 0;
  std::optional<int> month;  // none: all twelve
  std::optional<ephemeris::precise::GroundPlace> place;
  std::optional<NightSetting> nights;  // --dark: each day's night, at the place
  CivilClock clock = CivilClock::Universal();
  Paper paper = Paper::A4;
  std::optional<WeekStart> week;        // --week; else where the language starts it
  std::optional<std::string> language;  // --lang, checked for its form only
  bool yearPage = true;                 // a PDF of a whole year begins with the year's page
  bool inkSaving = false;               // the Moon's dark part drawn as an outline
  int hour = 21;                        // the civil time of the clock at which each disc is drawn
  int minute = 0;
  int dpi = 150;  // of a PNG
  std::string output;
  PageFormat format = PageFormat::Pdf;
};

// The months to draw, and the file each goes into: a PDF of a year holds
// all twelve, after the year's page unless told otherwise, and a name with
// %m makes a file per month (moon-01.png ...).
inline constexpr std::string_view kMonthPattern = "%m";
struct CalendarFile {
  std::string path;
  std::vector<int> months;
  bool yearPage = false;
};
std::vector<CalendarFile> CalendarFiles(const CalendarSettings& settings);

// A time as a page writes it: to the minute in the clock, and on a day the
// clocks change, with the zone's abbreviation at that minute.
struct PageTime {
  std::string minute;  // "22:27"
  std::string zone;    // "CET"; empty on a day the clocks keep
};

// A full moon within a day (24 hours) of a perigee looks larger than any
// other, one within a day of an apogee smaller: the rule of --apsides.
enum class FullMoonSize { Usual, Big, Small };

struct PhaseMark {
  ephemeris::precise::PhaseKind kind;
  PageTime time;
  FullMoonSize size = FullMoonSize::Usual;  // of a full moon
  bool blue = false;                        // the second full moon of the month
};

enum class EclipseKind {
  PenumbralLunar,
  PartialLunar,
  TotalLunar,
  PartialSolar,
  AnnularSolar,
  TotalSolar,
  HybridSolar,
};

// Without a place, nothing is said of who sees an eclipse.
enum class EclipseSight { Unasked, Seen, NotSeen };

struct EclipseMark {
  // For a solar eclipse seen at the place, the kind it has there.
  EclipseKind kind;
  // The greatest eclipse: for a solar eclipse seen at the place, as it is
  // seen there; else the Earth's (the shadow's axis nearest its centre).
  PageTime time;
  // Seen: the Moon (for a solar eclipse, the Sun) is above the horizon at
  // the greatest eclipse or at a contact.
  EclipseSight sight = EclipseSight::Unasked;
};

struct ApsisMark {
  ephemeris::precise::ApsisKind kind;
  PageTime time;
  double distanceKm = 0;
};

// Where the Moon is through a day, with a place.
enum class DayHorizon {
  Unasked,      // no place
  RisesOrSets,  // the times say it
  UpAllDay,
  DownAllDay,
};

// The night that starts on a day, as parts of its length from its noon (0)
// to the next (1).
struct NightBar {
  using Part = std::pair<double, double>;  // from, to
  std::vector<Part> dark;                  // the Sun under the darkness level
  std::vector<Part> moonless;              // of it, the Moon down
  std::optional<double> midnight;          // where the next civil day begins
};

struct DaySheet {
  int day = 1;
  int weekday = 1;       // 1 Monday to 7 Sunday
  bool skipped = false;  // the clocks jumped over the whole day: nothing happens in it
  bool clocksChange = false;
  // At the pictures' hour; on a skipped day, where the clocks jumped,
  // though a page draws none.
  DiscFigures disc;
  std::vector<PhaseMark> phases;
  std::vector<EclipseMark> eclipses;
  std::vector<ApsisMark> apsides;
  DayHorizon horizon = DayHorizon::Unasked;
  // With a place: the times written in the day, in the clock.
  std::vector<PageTime> rises;
  std::vector<PageTime> sets;
  std::optional<NightBar> night;  // with --dark, where the day has a noon
};

struct MonthSheet {
  int year = 0;
  int month = 1;
  // The apparent altitude the rises and sets are reckoned over: 0, the
  // sea's, but with --dark --horizon.
  double moonHorizonDegrees = 0;
  // With --dark: how far the Sun's centre is under the horizon where the
  // bars' night turns dark (18 or 12); the Moon is down under the same
  // horizon as its rises and sets.
  std::optional<double> darkSunDepthDegrees;
  std::vector<DaySheet> days;
};

Result<MonthSheet> ComputeMonthSheet(const CalendarSettings& settings, int month);

}  // namespace quelin
