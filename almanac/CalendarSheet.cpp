/*
 * Turns calendar settings into the list of files to write and into the figures of one month. A
 * month is built in passes: each day first gets its weekday, its clock state and its disc, then
 * the month's events and, where nights are set, the night bars are added over the finished list of
 * days. The first step that fails ends the work with its error, so a caller gets a whole month or
 * none.
 */
#include "CalendarSheet.h"

#include <cctz/civil_time.h>

#include <array>
#include <cstdio>

#include "CivilSpan.h"
#include "SheetEvents.h"
#include "SheetNights.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

constexpr int kMonths = 12;

std::string Replaced(std::string path, int month) {
  std::array<char, 8> digits{};
  std::snprintf(digits.data(), digits.size(), "%02d", month);
  // The search goes on two characters further, past the digits just written, so with month 3
  // "%m/moon-%m.png" becomes "03/moon-03.png".
  for (std::size_t at = path.find(kMonthPattern); at != std::string::npos;
       at = path.find(kMonthPattern, at + 2)) {
    path.replace(at, kMonthPattern.size(), digits.data());
  }
  return path;
}

// The instant of the settings' hour on that day; where the clocks skipped
// it, the hour after; on a day they skipped whole, the instant they jumped.
Result<precise::Instant> InstantAtHour(const CalendarSettings& settings, const CalendarDay& day) {
  const CivilClock& clock = settings.clock;
  std::optional<std::int64_t> second =
      clock.SecondOfCivil(day, settings.hour, settings.minute, CivilClock::Repeated::Earlier);
  // A skipped 02:30 is tried again as 03:30. From hour 23 the sum is 24, which cctz carries into
  // the next day's hour 0.
  if (!second) {
    second =
        clock.SecondOfCivil(day, settings.hour + 1, settings.minute, CivilClock::Repeated::Earlier);
  }
  if (second) return InstantOfUnixSecond(*second);
  return clock.FirstInstantOf(
      cctz::civil_second(day.year, day.month, day.day, settings.hour, settings.minute, 0));
}

Result<DaySheet> DayOf(const CalendarSettings& settings, const CalendarDay& date) {
  DaySheet day;
  day.day = date.day;
  // cctz counts weekdays from Monday, 0.
  day.weekday =
      static_cast<int>(cctz::get_weekday(cctz::civil_day(date.year, date.month, date.day))) + 1;
  // What the clocks do in the day: jump over the whole of it (Samoa's 30
  // December 2011), or change within it.
  const Result<InstantSpan> instants = InstantsOf(DaySpan(date), settings.clock);
  if (!instants) return instants.error();
  // Must be settled before the next line: ChangesOffset looks at the second before the span's end,
  // which in an empty span lies before its start.
  day.skipped = !(instants->to > instants->from);
  day.clocksChange = !day.skipped && settings.clock.ChangesOffset(instants->from, instants->to);
  const Result<precise::Instant> instant = InstantAtHour(settings, date);
  if (!instant) return instant.error();
  const Result<DiscFigures> disc = ComputeDiscFigures(*instant, settings.place);
  if (!disc) return disc.error();
  day.disc = *disc;
  return day;
}

}  // namespace

std::vector<CalendarFile> CalendarFiles(const CalendarSettings& settings) {
  std::vector<int> months;
  if (settings.month) {
    months.push_back(*settings.month);
  } else {
    for (int m = 1; m <= kMonths; ++m) months.push_back(m);
  }
  if (settings.output.find(kMonthPattern) == std::string::npos) {
    // Only a PDF that holds all twelve months can open with the year's page; a single month or an
    // image format turns the setting off.
    const bool yearPage =
        settings.yearPage && !settings.month && settings.format == PageFormat::Pdf;
    return {{settings.output, months, yearPage}};
  }
  std::vector<CalendarFile> files;
  // A chosen month is also put in the name: month 3 with "moon-%m.pdf" gives the one file
  // "moon-03.pdf".
  for (int m : months) files.push_back({Replaced(settings.output, m), {m}, false});
  return files;
}

Result<MonthSheet> ComputeMonthSheet(const CalendarSettings& settings, int month) {
  MonthSheet sheet;
  sheet.year = settings.year;
  sheet.month = month;
  // Without nights the horizon stays at 0 and the Sun's depth stays empty.
  if (settings.nights) {
    sheet.moonHorizonDegrees = settings.nights->moonHorizonDegrees;
    sheet.darkSunDepthDegrees =
        precise::kSunLevelDepthDegrees[precise::IndexOf(settings.nights->darkness)];
  }
  const int length = DaysOfCalendarMonth(settings.year, month);
  for (int d = 1; d <= length; ++d) {
    Result<DaySheet> day = DayOf(settings, {settings.year, month, d});
    if (!day) return day.error();
    sheet.days.push_back(std::move(day).value());
  }
  if (const Status<> added = AddMonthEvents(settings, month, sheet.days); !added) {
    return added.error();
  }
  if (settings.nights) {
    if (const Status<> added = AddNightBars(settings, month, sheet.days); !added) {
      return added.error();
    }
  }
  return sheet;
}

}  // namespace quelin
