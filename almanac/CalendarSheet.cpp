#include "CalendarSheet.h"

#include <cctz/civil_time.h>

#include <array>
#include <cstdio>

#include "CivilEvents.h"
#include "NightWords.h"
#include "PlaceLabel.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

constexpr int kMonths = 12;
constexpr int kDaysOfWeek = 7;
constexpr const char* kMonthNames[kMonths] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
// From Monday, as cctz counts them.
constexpr const char* kWeekdayNames[kDaysOfWeek] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                    "Friday", "Saturday", "Sunday"};
// By PhaseKind.
constexpr const char* kPhaseWords[] = {"New moon", "First quarter", "Full moon", "Last quarter"};

std::string Replaced(std::string path, int month) {
  std::array<char, 8> digits{};
  std::snprintf(digits.data(), digits.size(), "%02d", month);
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
  if (!second) {
    second =
        clock.SecondOfCivil(day, settings.hour + 1, settings.minute, CivilClock::Repeated::Earlier);
  }
  if (second) return InstantOfUnixSecond(*second);
  return clock.FirstInstantOf(
      cctz::civil_second(day.year, day.month, day.day, settings.hour, settings.minute, 0));
}

std::string HourText(const CalendarSettings& settings) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d", settings.hour, settings.minute);
  return text.data();
}

std::string ClockText(const CivilClock& clock) {
  return clock.IsUniversal() ? "UT" : clock.Name() + " time";
}

std::vector<std::string> NotesOf(const CalendarSettings& settings) {
  std::vector<std::string> notes;
  const std::string hour = HourText(settings) + " " + ClockText(settings.clock);
  if (settings.place) {
    notes.push_back("Each Moon as it looks at " + hour + " from " + PlaceLabel(*settings.place) +
                    ", turned as seen there: the top of the disc towards the zenith.");
    const double horizon = settings.nights ? settings.nights->moonHorizonDegrees : 0;
    notes.push_back("Phases, moonrise (\u2191) and moonset (\u2193) to the nearest minute in " +
                    ClockText(settings.clock) + "; rise and set of the upper limb " +
                    (horizon == 0 ? "at sea level with 34\u2032 of refraction."
                                  : "over " + HorizonWords(horizon) + "."));
  } else {
    notes.push_back("Each Moon as it looks at " + hour +
                    " from the Earth's centre, north up, east to the left.");
    notes.push_back("Phases to the nearest minute in " + ClockText(settings.clock) + ".");
  }
  if (settings.nights) {
    const NightSetting& nights = *settings.nights;
    notes.push_back(
        std::string("The bar: the night from noon to noon (tick: midnight); dark blue: the Sun ") +
        DepthWords(nights.darkness) + " down, the Moon under " +
        HorizonWords(nights.moonHorizonDegrees) + "; grey: the Moon up.");
  }
  notes.push_back(
      "Computed by quelin from a modern lunar and solar theory (ERFA): lit fraction and bright "
      "limb of the Moon's apparent place.");
  return notes;
}

// Each phase on the day it is written in.
void AddPhases(const CalendarSettings& settings, const std::vector<precise::MoonPhase>& phases,
               std::vector<DaySheet>& days) {
  for (const precise::MoonPhase& phase : phases) {
    const CalendarDay written = settings.clock.DayOf(phase.instant, Rounding::ToMinute);
    days[static_cast<std::size_t>(written.day - 1)].phases.push_back(
        {phase.kind, kPhaseWords[static_cast<std::size_t>(phase.kind)],
         settings.clock.Minute(phase.instant)});
  }
}

Status<> AddRisesAndSets(const CalendarSettings& settings, int month, std::vector<DaySheet>& days) {
  const Result<std::vector<MoonDay>> moonDays =
      ComputeMoonMonth(*settings.place, {settings.year, month, 1}, settings.clock,
                       settings.nights ? settings.nights->moonHorizonDegrees : 0);
  if (!moonDays) return moonDays.error();
  for (const MoonDay& moonDay : *moonDays) {
    DaySheet& sheet = days[static_cast<std::size_t>(moonDay.date.day - 1)];
    for (const precise::HorizonEvent& e :
         WrittenInDay(moonDay, settings.clock, Rounding::ToMinute).events) {
      if (e.kind == precise::HorizonEventKind::Rise) {
        sheet.rises.push_back(settings.clock.Minute(e.instant));
      } else if (e.kind == precise::HorizonEventKind::Set) {
        sheet.sets.push_back(settings.clock.Minute(e.instant));
      }
    }
  }
  return Done{};
}

// Each day's night on its bar: the first whose noon is written in the day.
Status<> AddNightBars(const CalendarSettings& settings, int month, std::vector<DaySheet>& days) {
  const Result<std::vector<NightsOfDay>> nights =
      ComputeNights(*settings.nights, {settings.year, month, 1}, static_cast<int>(days.size()),
                    settings.clock, Rounding::ToMinute);
  if (!nights) return nights.error();
  for (std::size_t d = 0; d < nights->size(); ++d) {
    const NightsOfDay& day = (*nights)[d];
    if (day.nights.empty()) continue;
    const precise::NightSky& sky = day.nights.front().sky;
    const precise::Instant& noon = sky.events.noon.instant;
    const double length = precise::DaysBetween(noon, sky.events.nextNoon.instant);
    const auto part = [&](const precise::Instant& instant) {
      return precise::DaysBetween(noon, instant) / length;
    };
    NightBar bar;
    for (const precise::TimeSpan& span : sky.dark)
      bar.dark.emplace_back(part(span.from), part(span.to));
    for (const precise::TimeSpan& span : sky.moonless) {
      bar.moonless.emplace_back(part(span.from), part(span.to));
    }
    const CalendarDay next = NextDay(day.date);
    const Result<precise::Instant> midnight = settings.clock.FirstInstantOf(
        cctz::civil_second(cctz::civil_day(next.year, next.month, next.day)));
    if (!midnight) return midnight.error();
    if (const double at = part(*midnight); at > 0 && at < 1) bar.midnight = at;
    days[d].night = std::move(bar);
  }
  return Done{};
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
    return {{settings.output, months}};
  }
  std::vector<CalendarFile> files;
  for (int m : months) files.push_back({Replaced(settings.output, m), {m}});
  return files;
}

Result<MonthSheet> ComputeMonthSheet(const CalendarSettings& settings, int month) {
  MonthSheet sheet;
  sheet.title = std::string(kMonthNames[month - 1]) + " " + std::to_string(settings.year);
  sheet.subtitle = (settings.place ? PlaceLabel(*settings.place) + " \u00b7 " : std::string()) +
                   "times in " + settings.clock.Name();
  sheet.notes = NotesOf(settings);
  // cctz counts weekdays from Monday.
  const int firstColumnDay = settings.week == WeekStart::Monday ? 0 : 6;
  for (int c = 0; c < kDaysOfWeek; ++c) {
    sheet.weekdays.push_back(kWeekdayNames[(firstColumnDay + c) % kDaysOfWeek]);
  }
  const cctz::civil_day first(settings.year, month, 1);
  const int firstWeekday = static_cast<int>(cctz::get_weekday(first));  // Monday 0
  const int offset = (firstWeekday - firstColumnDay + kDaysOfWeek) % kDaysOfWeek;
  const int length = DaysOfCalendarMonth(settings.year, month);
  sheet.rows = (offset + length + kDaysOfWeek - 1) / kDaysOfWeek;
  for (int d = 1; d <= length; ++d) {
    DaySheet day;
    day.day = d;
    day.column = (offset + d - 1) % kDaysOfWeek;
    day.row = (offset + d - 1) / kDaysOfWeek;
    const Result<precise::Instant> instant = InstantAtHour(settings, {settings.year, month, d});
    if (!instant) return instant.error();
    const Result<DiscFigures> disc = ComputeDiscFigures(*instant, settings.place);
    if (!disc) return disc.error();
    day.disc = *disc;
    sheet.days.push_back(std::move(day));
  }
  const Result<std::vector<precise::MoonPhase>> phases = PhasesWrittenIn(
      WrittenSpan(MonthSpan(settings.year, month), settings.clock, Rounding::ToMinute));
  if (!phases) return phases.error();
  AddPhases(settings, *phases, sheet.days);
  if (settings.place) {
    if (const Status<> added = AddRisesAndSets(settings, month, sheet.days); !added) {
      return added.error();
    }
  }
  if (settings.nights) {
    if (const Status<> added = AddNightBars(settings, month, sheet.days); !added) {
      return added.error();
    }
  }
  return sheet;
}

}  // namespace quelin
