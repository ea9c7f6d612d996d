#include "NightOutput.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "NightWords.h"
#include "PlaceLabel.h"
#include "TextTable.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

using precise::HorizonEvent;
using precise::HorizonEventKind;
using precise::NightSky;
using precise::SunLevel;
using precise::TimeSpan;

constexpr const char* kNone = "--";
constexpr int kSecondsPerMinute = 60;
constexpr int kPercentDecimals = 4;
constexpr std::size_t kTextCapacity = 48;

// The Sun's columns, in the order of the line: the dusk's four, then the
// dawn's after the Moon's two.
struct SunColumn {
  SunLevel level;
  bool rising;
};
constexpr SunColumn kDuskColumns[] = {{SunLevel::Horizon, false},
                                      {SunLevel::CivilTwilight, false},
                                      {SunLevel::NauticalTwilight, false},
                                      {SunLevel::AstronomicalTwilight, false}};
constexpr SunColumn kDawnColumns[] = {{SunLevel::AstronomicalTwilight, true},
                                      {SunLevel::NauticalTwilight, true},
                                      {SunLevel::CivilTwilight, true},
                                      {SunLevel::Horizon, true}};

// How a line writes its times.
enum class TimeShape {
  Csv,       // ISO 8601 with its offset
  Minute,    // 20:35
  Labelled,  // 20:35 CET, on a night the clocks change
};

std::string TimeText(const precise::Instant& instant, const CivilClock& clock, TimeShape shape) {
  switch (shape) {
    case TimeShape::Csv:
      return clock.Iso(instant);
    case TimeShape::Minute:
      return clock.Minute(instant);
    case TimeShape::Labelled:
      return clock.Minute(instant) + ' ' + clock.Label(instant);
  }
  return {};
}

std::string Joined(const std::vector<std::string>& texts, const char* gap) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += gap;
    joined += text;
  }
  return joined;
}

std::vector<std::string> SunTimes(const NightSky& sky, const SunColumn& column,
                                  const CivilClock& clock, TimeShape shape) {
  std::vector<std::string> times;
  for (const precise::SunCrossing& c : sky.events.sun) {
    if (c.level == column.level && c.rising == column.rising) {
      times.push_back(TimeText(c.instant, clock, shape));
    }
  }
  return times;
}

std::vector<std::string> MoonTimes(const NightSky& sky, HorizonEventKind kind,
                                   const CivilClock& clock, TimeShape shape) {
  std::vector<std::string> times;
  for (const HorizonEvent& e : sky.events.moon.events) {
    if (e.kind == kind) times.push_back(TimeText(e.instant, clock, shape));
  }
  return times;
}

// The moonless dark minutes as the form writes the windows' ends.
std::int64_t MoonlessMinutes(const NightSky& sky, Rounding rounding) {
  std::int64_t seconds = 0;
  for (const TimeSpan& window : sky.moonless) {
    seconds += WrittenUnixSecond(window.to, rounding) - WrittenUnixSecond(window.from, rounding);
  }
  return (seconds + kSecondsPerMinute / 2) / kSecondsPerMinute;
}

std::string Span(const TimeSpan& span, const CivilClock& clock, TimeShape shape) {
  return TimeText(span.from, clock, shape) + '-' + TimeText(span.to, clock, shape);
}

std::string DateText(const CalendarDay& date) {
  std::array<char, kTextCapacity> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", date.year, date.month, date.day);
  return text.data();
}

std::string MonthText(const CalendarDay& date) {
  std::array<char, kTextCapacity> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d", date.year, date.month);
  return text.data();
}

std::string Percent(double percent) {
  return std::to_string(std::lround(percent)) + '%';
}

std::string Degrees(double degrees) {
  return std::to_string(std::lround(degrees)) + "\u00b0";
}

// What the line says in words: the polar day or night, and each stretch
// of the dark the Moon lights.
std::string Notes(const NightSky& sky, const CivilClock& clock, TimeShape shape) {
  std::vector<std::string> notes;
  switch (precise::SunThrough(sky.events)) {
    case precise::SunThroughNight::UpAllNight:
      notes.emplace_back("polar day");
      break;
    case precise::SunThroughNight::DownAllNight:
      notes.emplace_back("polar night");
      break;
    case precise::SunThroughNight::SetsOrRises:
      break;
  }
  for (const precise::MoonlitStretch& lit : sky.moonlit) {
    const precise::Instant middle =
        lit.span.from.PlusDays(precise::DaysBetween(lit.span.from, lit.span.to) / 2);
    notes.push_back("moonlit " + Span(lit.span, clock, shape) + ", the Moon " +
                    Degrees(lit.moonAltitudeDegrees) + " up at " + TimeText(middle, clock, shape));
  }
  return Joined(notes, "; ");
}

// The table's columns, in their order.
enum Column {
  kNight,
  kSunset,
  kCivilDusk,
  kNauticalDusk,
  kAstronomicalDusk,
  kMoonrise,
  kMoonset,
  kAstronomicalDawn,
  kNauticalDawn,
  kCivilDawn,
  kSunrise,
  kLit,
  kDark,
  kLength,
  kNotes,
  kColumnCount,
};

std::vector<std::string> TableRow(const CivilNight& night, const CivilClock& clock,
                                  std::int64_t& totalMinutes) {
  const NightSky& sky = night.sky;
  const TimeShape shape = night.changesOffset ? TimeShape::Labelled : TimeShape::Minute;
  const auto cell = [](const std::vector<std::string>& times) {
    return times.empty() ? std::string(kNone) : Joined(times, " ");
  };
  std::vector<std::string> row{std::to_string(night.date.day)};
  for (const SunColumn& column : kDuskColumns)
    row.push_back(cell(SunTimes(sky, column, clock, shape)));
  row.push_back(cell(MoonTimes(sky, HorizonEventKind::Rise, clock, shape)));
  row.push_back(cell(MoonTimes(sky, HorizonEventKind::Set, clock, shape)));
  for (const SunColumn& column : kDawnColumns)
    row.push_back(cell(SunTimes(sky, column, clock, shape)));
  row.push_back(Percent(sky.illuminatedPercent));
  std::vector<std::string> windows;
  for (const TimeSpan& window : sky.moonless) windows.push_back(Span(window, clock, shape));
  const std::int64_t minutes = MoonlessMinutes(sky, Rounding::ToMinute);
  totalMinutes += minutes;
  row.push_back(sky.dark.empty() ? std::string("no ") + DarknessWord(sky.darkness) + " night"
                                 : cell(windows));
  row.push_back(windows.empty() ? kNone : LengthWords(minutes));
  row.push_back(Notes(sky, clock, shape));
  return row;
}

}  // namespace

const char* const kNightCsvHeader =
    "night,sunset,civil_dusk,nautical_dusk,astronomical_dusk,moonrise,moonset,astronomical_dawn,"
    "nautical_dawn,civil_dawn,sunrise,illuminated,dark_moonless_start,dark_moonless_end,"
    "dark_moonless_minutes";

void WriteNightTable(std::ostream& out, const DarkArguments& arguments,
                     const std::vector<NightsOfDay>& days, const CivilClock& clock) {
  const NightSetting& setting = arguments.setting;
  const std::string place = PlaceLabel(setting.place);
  const std::string span =
      arguments.wholeMonth ? MonthText(arguments.date) : "the night of " + DateText(arguments.date);
  out << (arguments.wholeMonth ? "Nights at " + place + " in " + span
                               : "The night of " + DateText(arguments.date) + " at " + place)
      << ", times in " << clock.Name() << '\n';
  out << "dark: the Sun " << DepthWords(setting.darkness)
      << " or more under the horizon; moonless: the Moon's "
      << "upper limb under " << HorizonWords(setting.moonHorizonDegrees) << '\n';

  using Align = TextTable::Align;
  TextTable table({{"night", Align::Right},
                   {"sunset"},
                   {"civil"},
                   {"naut."},
                   {"astro."},
                   {"moonrise"},
                   {"moonset"},
                   {"astro."},
                   {"naut."},
                   {"civil"},
                   {"sunrise"},
                   {"lit", Align::Right},
                   {"dark, moonless"},
                   {"length", Align::Right},
                   {""}});
  table.AddHeading(kCivilDusk, "twilight ends");
  table.AddHeading(kAstronomicalDawn, "twilight begins");
  std::int64_t totalMinutes = 0;
  for (const NightsOfDay& day : days) {
    if (day.nights.empty()) {
      std::vector<std::string> row(kColumnCount);
      row[kNight] = std::to_string(day.date.day);
      row[kNotes] = day.skipped ? "skipped by the clocks"
                                : "no noon on this day in " + clock.Name() +
                                      ": the night before runs through it";
      table.AddRow(std::move(row));
    }
    for (const CivilNight& night : day.nights) table.AddRow(TableRow(night, clock, totalMinutes));
  }
  table.Write(out);
  out << "moonless " << DarknessWord(setting.darkness) << " darkness in " << span << ": "
      << LengthWords(totalMinutes) << '\n';
}

void WriteNightCsv(std::ostream& out, const std::vector<NightsOfDay>& days,
                   const CivilClock& clock) {
  out << kNightCsvHeader << '\n';
  const auto times = [](const std::vector<std::string>& all) { return Joined(all, " "); };
  for (const NightsOfDay& day : days) {
    for (const CivilNight& night : day.nights) {
      const NightSky& sky = night.sky;
      out << DateText(night.date);
      for (const SunColumn& column : kDuskColumns) {
        out << ',' << times(SunTimes(sky, column, clock, TimeShape::Csv));
      }
      out << ',' << times(MoonTimes(sky, HorizonEventKind::Rise, clock, TimeShape::Csv)) << ','
          << times(MoonTimes(sky, HorizonEventKind::Set, clock, TimeShape::Csv));
      for (const SunColumn& column : kDawnColumns) {
        out << ',' << times(SunTimes(sky, column, clock, TimeShape::Csv));
      }
      std::array<char, kTextCapacity> percent{};
      std::snprintf(percent.data(), percent.size(), "%.*f", kPercentDecimals,
                    sky.illuminatedPercent);
      std::vector<std::string> starts, ends;
      for (const TimeSpan& window : sky.moonless) {
        starts.push_back(clock.Iso(window.from));
        ends.push_back(clock.Iso(window.to));
      }
      out << ',' << percent.data() << ',' << times(starts) << ',' << times(ends) << ','
          << MoonlessMinutes(sky, Rounding::ToSecond) << '\n';
    }
  }
}

}  // namespace quelin
