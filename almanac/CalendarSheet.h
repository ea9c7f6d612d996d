// quelin --calendar without the drawing: its settings, the files they make,
// and what each month's page says, day by day.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CivilClock.h"
#include "CivilNights.h"
#include "DiscFigures.h"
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
  WeekStart week = WeekStart::Monday;
  int hour = 21;  // the civil time of the clock at which each disc is drawn
  int minute = 0;
  int dpi = 150;  // of a PNG
  std::string output;
  PageFormat format = PageFormat::Pdf;
};

// The months to draw, and the file each goes into: a PDF of a year holds
// all twelve, and a name with %m makes a file per month (moon-01.png ...).
inline constexpr std::string_view kMonthPattern = "%m";
struct CalendarFile {
  std::string path;
  std::vector<int> months;
};
std::vector<CalendarFile> CalendarFiles(const CalendarSettings& settings);

struct PhaseMark {
  ephemeris::precise::PhaseKind kind;
  std::string words;  // "Full moon"
  std::string time;   // "22:27", in the clock, to the nearest minute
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
  int column = 0;  // 0 to 6 from the week's first day
  int row = 0;     // the week of the month, from 0
  DiscFigures disc;
  std::vector<PhaseMark> phases;
  // With a place: the times written in the day, in the clock.
  std::vector<std::string> rises;
  std::vector<std::string> sets;
  std::optional<NightBar> night;  // with --dark, where the day has a noon
};

struct MonthSheet {
  std::string title;                  // "January 2025"
  std::string subtitle;               // place and zone
  std::vector<std::string> notes;     // the hour and the method, a line each
  std::vector<std::string> weekdays;  // seven names from the week's first day
  int rows = 5;
  std::vector<DaySheet> days;
};

Result<MonthSheet> ComputeMonthSheet(const CalendarSettings& settings, int month);

}  // namespace quelin
