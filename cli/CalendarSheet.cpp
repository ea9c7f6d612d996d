#include "CalendarSheet.h"

#include <cctz/civil_time.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "CivilEvents.h"
#include "DarkArguments.h"
#include "EventArguments.h"
#include "FormSetting.h"
#include "PlaceLabel.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

constexpr int kMonths = 12;
constexpr int kDaysOfWeek = 7;
constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;
constexpr int kLeastDpi = 50;
constexpr int kMostDpi = 1200;
constexpr double kJulianDayOfUnixEpoch = 2440587.5;
constexpr double kSecondsPerDay = 86400;
constexpr std::string_view kMonthPattern = "%m";
constexpr const char* kMonthNames[kMonths] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
// From Monday, as cctz counts them.
constexpr const char* kWeekdayNames[kDaysOfWeek] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                    "Friday", "Saturday", "Sunday"};
// By PhaseKind.
constexpr const char* kPhaseWords[] = {"New moon", "First quarter", "Full moon", "Last quarter"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::optional<PageFormat> FormatOf(std::string_view path) {
  const std::string lower = Lower(path);
  if (lower.ends_with(".pdf")) return PageFormat::Pdf;
  if (lower.ends_with(".svg")) return PageFormat::Svg;
  if (lower.ends_with(".png")) return PageFormat::Png;
  return std::nullopt;
}

// "21" or "20:30".
bool ReadHour(std::string_view text, CalendarSettings& settings) {
  const std::size_t colon = text.find(':');
  const std::optional<long long> hour = ReadWholeNumber(text.substr(0, colon));
  std::optional<long long> minute = 0;
  if (colon != std::string_view::npos) {
    const std::string_view minutes = text.substr(colon + 1);
    minute = minutes.size() == 2 ? ReadWholeNumber(minutes) : std::nullopt;
  }
  if (!hour || !minute || text.front() == '-' || text.front() == '+' || *hour < 0 ||
      *hour > kLastHour || *minute < 0 || *minute > kLastMinute) {
    return false;
  }
  settings.hour = static_cast<int>(*hour);
  settings.minute = static_cast<int>(*minute);
  return true;
}

void ReadChoices(const CommandLine& line, CalendarSettings& settings,
                 std::vector<std::string>& messages) {
  if (line.paper) {
    const std::string paper = Lower(*line.paper);
    if (paper == "a4" || paper == "letter") {
      settings.paper = paper == "a4" ? Paper::A4 : Paper::Letter;
    } else {
      messages.push_back("the paper must be a4 or letter, not " + Quoted(*line.paper));
    }
  }
  if (line.week) {
    const std::string week = Lower(*line.week);
    if (week == "monday" || week == "sunday") {
      settings.week = week == "monday" ? WeekStart::Monday : WeekStart::Sunday;
    } else {
      messages.push_back("the week must start on monday or sunday, not " + Quoted(*line.week));
    }
  }
  if (line.hour && (line.hour->empty() || !ReadHour(*line.hour, settings))) {
    messages.push_back("the hour must be a time of day such as 21 or 20:30, not " +
                       Quoted(*line.hour));
  }
}

void ReadOutput(const CommandLine& line, CalendarSettings& settings,
                std::vector<std::string>& messages) {
  settings.output = std::string(*line.output);
  const std::optional<PageFormat> format = FormatOf(settings.output);
  if (!format) {
    messages.push_back("the calendar's file name must end in .pdf, .svg or .png, not " +
                       Quoted(settings.output));
    return;
  }
  settings.format = *format;
  if (line.dpi) {
    const std::optional<long long> dpi = ReadWholeNumber(*line.dpi);
    if (settings.format != PageFormat::Png) {
      messages.push_back("--dpi is for a PNG file; a PDF or SVG page has no pixels");
    } else if (!dpi || *dpi < kLeastDpi || *dpi > kMostDpi) {
      messages.push_back(
          "the resolution must be a whole number of dots per inch from 50 to "
          "1200, not " +
          Quoted(*line.dpi));
    } else {
      settings.dpi = static_cast<int>(*dpi);
    }
  }
  const bool perMonth = settings.output.find(kMonthPattern) != std::string::npos;
  if (line.fields.size() == 1 && settings.format != PageFormat::Pdf && !perMonth) {
    messages.push_back(
        "an SVG or PNG file holds one month: give MONTH, or a file name with %m, such as "
        "moon-%m.png, for a file per month");
  }
}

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
// it, the hour after.
Result<precise::Instant> InstantAtHour(const CalendarSettings& settings, const CalendarDay& day) {
  std::optional<std::int64_t> second = settings.clock.SecondOfCivil(
      day, settings.hour, settings.minute, CivilClock::Repeated::Earlier);
  if (!second) {
    second = settings.clock.SecondOfCivil(day, settings.hour + 1, settings.minute,
                                          CivilClock::Repeated::Earlier);
  }
  return precise::Instant::FromUniversal(kJulianDayOfUnixEpoch +
                                         static_cast<double>(second.value_or(0)) / kSecondsPerDay);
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

void AddPhases(const CalendarSettings& settings, const std::vector<precise::MoonPhase>& phases,
               int month, std::vector<DaySheet>& days) {
  for (const precise::MoonPhase& phase : phases) {
    const CalendarDay written = settings.clock.DayOf(phase.instant, Rounding::ToMinute);
    if (written.year != settings.year || written.month != month) continue;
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
    const Result<precise::Instant> midnight =
        settings.clock.StartOfDay(next.year, next.month, next.day);
    if (!midnight) return midnight.error();
    if (const double at = part(*midnight); at > 0 && at < 1) bar.midnight = at;
    days[d].night = std::move(bar);
  }
  return Done{};
}

}  // namespace

Result<CalendarSettings, Refusal> ReadCalendarSettings(const CommandLine& line) {
  std::vector<std::string> messages;
  CalendarSettings settings;
  if (line.fields.size() == 2) {
    const Result<CalendarDay, Refusal> first = ReadCalendarDay(line.fields[0], line.fields[1], "1");
    for (const std::string& message : MessagesOf(first)) messages.push_back(message);
    if (first) {
      settings.year = first->year;
      settings.month = first->month;
    }
  } else {
    const Result<int, Refusal> year = ReadYear(line.fields[0]);
    for (const std::string& message : MessagesOf(year)) messages.push_back(message);
    if (year) settings.year = *year;
  }
  if (line.at) {
    const auto place = ReadGroundPlace(line.at->latitude, line.at->longitude);
    for (const std::string& message : MessagesOf(place)) messages.push_back(message);
    if (place) settings.place = *place;
  }
  if (const std::optional<CivilClock> clock = ClockOf(line, messages)) {
    settings.clock = *clock;
  }
  if (line.dark) {
    NightSetting nights;
    ReadNightChoices(line.horizon, line.twilight, nights, messages);
    if (!line.at) {
      messages.emplace_back("--dark draws the nights of a place: give --at LAT LON");
    } else if (settings.place) {
      nights.place = *settings.place;
      settings.nights = nights;
    }
  } else if (line.horizon || line.twilight) {
    messages.emplace_back("--horizon and --twilight go with --dark");
  }
  ReadChoices(line, settings, messages);
  ReadOutput(line, settings, messages);
  if (!messages.empty()) return Refusal{std::move(messages)};
  return settings;
}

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
  const CalendarDay next = NextDay({settings.year, month, length});
  const Result<std::vector<precise::MoonPhase>> phases =
      FindPhasesBetween({settings.year, month, 1}, next, settings.clock);
  if (!phases) return phases.error();
  AddPhases(settings, *phases, month, sheet.days);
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
