#include "RiseSetOutput.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace quelin {

using ephemeris::precise::HorizonEvent;
using ephemeris::precise::HorizonEventKind;

namespace {

// By HorizonEventKind: the words for a person, and the CSV names.
constexpr const char* kEventWords[] = {"moonrise", "transit", "moonset"};
constexpr const char* kEventNames[] = {"rise", "transit", "set"};
constexpr const char* kMissingWords[] = {"no moonrise on this day", "no transit on this day",
                                         "no moonset on this day"};
constexpr std::size_t kEventKinds = 3;
constexpr std::size_t kEventWordsWidth = 10;  // "moonrise" and two blanks
constexpr const char* kBelowHorizon = " (below the horizon)";
constexpr const char* kNone = "--";
constexpr int kDayColumnWidth = 3;
constexpr const char* kColumnGap = "  ";
constexpr std::size_t kDegreesTextCapacity = 32;
constexpr std::size_t kMonthTextCapacity = 32;  // "2024-03" of any two ints

std::size_t IndexOf(HorizonEventKind kind) {
  return static_cast<std::size_t>(kind);
}

using ephemeris::precise::MoonOverHorizon;

bool Has(const MoonOverHorizon& moon, HorizonEventKind kind) {
  return std::any_of(moon.events.begin(), moon.events.end(),
                     [kind](const HorizonEvent& e) { return e.kind == kind; });
}

// What a person is told of the events a day has not.
std::vector<std::string> MissingEvents(const MoonOverHorizon& day) {
  std::vector<std::string> remarks;
  const bool rises = Has(day, HorizonEventKind::Rise);
  const bool sets = Has(day, HorizonEventKind::Set);
  if (!rises && !sets) {
    remarks.emplace_back(day.upAtStart ? "the Moon stays up all day"
                                       : "the Moon stays down all day");
  } else if (!rises) {
    remarks.emplace_back(kMissingWords[IndexOf(HorizonEventKind::Rise)]);
  } else if (!sets) {
    remarks.emplace_back(kMissingWords[IndexOf(HorizonEventKind::Set)]);
  }
  if (!Has(day, HorizonEventKind::Transit)) {
    remarks.emplace_back(kMissingWords[IndexOf(HorizonEventKind::Transit)]);
  }
  return remarks;
}

// A transit with the Moon down is shown in parentheses in the table.
bool IsHiddenTransit(const HorizonEvent& e) {
  return e.kind == HorizonEventKind::Transit && !e.upAfter;
}

// How a month table writes a day's times.
enum class CellTimes {
  Csv,       // ISO 8601 with its offset
  Minute,    // 11:57
  Labelled,  // 11:57 CET, on a day the clocks change
};

// The times of one kind of event in a day, blank-separated.
std::string Times(const MoonOverHorizon& day, HorizonEventKind kind, const CivilClock& clock,
                  CellTimes shape) {
  std::string text;
  for (const HorizonEvent& e : day.events) {
    if (e.kind != kind) continue;
    if (!text.empty()) text += ' ';
    if (shape == CellTimes::Csv) {
      text += clock.Iso(e.instant);
    } else {
      std::string minute = clock.Minute(e.instant);
      if (shape == CellTimes::Labelled) minute += ' ' + clock.Label(e.instant);
      text += IsHiddenTransit(e) ? "(" + minute + ")" : minute;
    }
  }
  return text;
}

// "48.85 N, 2.35 E": the numbers as given, without their signs.
std::string Degrees(double value, char positive, char negative) {
  std::array<char, kDegreesTextCapacity> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value)).ptr;
  return std::string(text.data(), end) + ' ' + (value < 0 ? negative : positive);
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

void WriteDayLines(std::ostream& out, const MoonDay& day, const CivilClock& clock) {
  const MoonOverHorizon written = WrittenInDay(day, clock, Rounding::ToMinute);
  for (const HorizonEvent& e : written.events) {
    out << Padded(kEventWords[IndexOf(e.kind)], kEventWordsWidth) << clock.Minute(e.instant) << ' '
        << clock.Label(e.instant) << (IsHiddenTransit(e) ? kBelowHorizon : "") << '\n';
  }
  for (const std::string& remark : MissingEvents(written)) out << remark << '\n';
}

void WriteDayCsv(std::ostream& out, const MoonDay& day, const CivilClock& clock) {
  out << "event,time\n";
  for (const HorizonEvent& e : WrittenInDay(day, clock, Rounding::ToSecond).events) {
    out << kEventNames[IndexOf(e.kind)] << ',' << clock.Iso(e.instant) << '\n';
  }
}

void WriteMonthTable(std::ostream& out, const RiseSetArguments& arguments,
                     const std::vector<MoonDay>& days, const CivilClock& clock) {
  constexpr HorizonEventKind kColumns[kEventKinds] = {
      HorizonEventKind::Rise, HorizonEventKind::Transit, HorizonEventKind::Set};
  // Each column as wide as its widest cell.
  std::vector<std::array<std::string, kEventKinds>> cells;
  std::vector<MoonOverHorizon> written;
  std::array<std::size_t, kEventKinds> widths{};
  bool hiddenTransits = false;
  for (const MoonDay& day : days) {
    const MoonOverHorizon& moon =
        written.emplace_back(WrittenInDay(day, clock, Rounding::ToMinute));
    std::array<std::string, kEventKinds>& row = cells.emplace_back();
    for (std::size_t c = 0; c < kEventKinds; ++c) {
      row[c] = Times(moon, kColumns[c], clock,
                     day.changesOffset ? CellTimes::Labelled : CellTimes::Minute);
      if (row[c].empty()) row[c] = kNone;
    }
    hiddenTransits =
        hiddenTransits || std::any_of(moon.events.begin(), moon.events.end(), IsHiddenTransit);
  }
  for (std::size_t c = 0; c < kEventKinds; ++c) {
    widths[c] = std::string(kEventNames[c]).size();
    for (const auto& row : cells) widths[c] = std::max(widths[c], row[c].size());
  }

  std::array<char, kMonthTextCapacity> month{};
  std::snprintf(month.data(), month.size(), "%04d-%02d", arguments.date.year, arguments.date.month);
  out << "Moonrise, transit and moonset at " << Degrees(arguments.place.latitude, 'N', 'S') << ", "
      << Degrees(arguments.place.longitude, 'E', 'W') << " in " << month.data() << ", times in "
      << clock.Name() << '\n';
  out << "day";
  for (std::size_t c = 0; c < kEventKinds; ++c) {
    out << kColumnGap << (c + 1 < kEventKinds ? Padded(kEventNames[c], widths[c]) : kEventNames[c]);
  }
  out << '\n';
  for (std::size_t d = 0; d < days.size(); ++d) {
    std::string line = std::to_string(days[d].date.day);
    line.insert(0, kDayColumnWidth - line.size(), ' ');
    for (std::size_t c = 0; c < kEventKinds; ++c)
      line += kColumnGap + Padded(cells[d][c], widths[c]);
    const bool rises = Has(written[d], HorizonEventKind::Rise);
    const bool sets = Has(written[d], HorizonEventKind::Set);
    if (days[d].skipped) {
      line += kColumnGap + std::string("skipped by the clocks");
    } else if (!rises && !sets) {
      line += kColumnGap + std::string(written[d].upAtStart ? "up all day" : "down all day");
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  }
  if (hiddenTransits) out << "(hh:mm): the transit comes with the Moon below the horizon\n";
}

void WriteMonthCsv(std::ostream& out, const std::vector<MoonDay>& days, const CivilClock& clock) {
  out << "day,rise,transit,set\n";
  for (const MoonDay& day : days) {
    if (day.skipped) continue;  // a day that did not happen has no row
    const MoonOverHorizon written = WrittenInDay(day, clock, Rounding::ToSecond);
    out << day.date.day;
    for (HorizonEventKind kind :
         {HorizonEventKind::Rise, HorizonEventKind::Transit, HorizonEventKind::Set}) {
      out << ',' << Times(written, kind, clock, CellTimes::Csv);
    }
    out << '\n';
  }
}

}  // namespace quelin
