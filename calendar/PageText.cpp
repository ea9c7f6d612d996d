// The sheet's facts put into the language's words; names of months and days
// from the locale, standalone as titles and headings take them.
#include "PageText.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "PlaceLabel.h"

namespace calendar {

using ephemeris::precise::PhaseKind;
using quelin::CalendarSettings;
using quelin::DaySheet;
using quelin::MonthSheet;
using quelin::PageTime;

namespace {

constexpr double kPercent = 100;
// These marks lie outside ASCII, so they are decoded with fromUtf8 where they are used; read as
// Latin-1, each would come out as several wrong characters.
constexpr const char* kRiseMark = "\u2191";
constexpr const char* kSetMark = "\u2193";
constexpr const char* kTimesGap = "  ";
constexpr const char* kEventSeparator = "  \u00b7  ";
constexpr const char* kPlaceSeparator = " \u00b7 ";
// The values index PageWords::compass, so the words there must stand in this order: north, south,
// east, west.
enum Compass { kNorth, kSouth, kEast, kWest };

QString Words(const char* text) {
  return QString::fromUtf8(text);
}

// The zone is added only where the sheet gives one: "02:30" with the zone "CET" reads "02:30 CET",
// and with an empty zone just "02:30".
QString Of(const PageTime& time) {
  QString text = QString::fromStdString(time.minute);
  if (!time.zone.empty()) text += QLatin1Char(' ') + QString::fromStdString(time.zone);
  return text;
}

// A day may hold more than one rise or set; they share one arrow in TimesOf and are parted by a
// space. An empty list gives an empty string.
QString Joined(const std::vector<PageTime>& times) {
  QStringList list;
  for (const PageTime& time : times) list << Of(time);
  return list.join(QLatin1Char(' '));
}

// Zero-padded to two digits, so hour 9 and minute 5 give "09:05". That takes five characters and
// the closing null of the eight; snprintf would cut a longer result short rather than write past
// the array.
QString HourText(const CalendarSettings& settings) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d", settings.hour, settings.minute);
  return QString::fromLatin1(text.data());
}

// The bare name, for the subtitle, which puts it into a phrase of its own; the notes take
// ClockPhrase instead. Universal time is worded by the language, while a zone's name is shown as
// the clock gives it.
QString ClockName(const PageLanguage& language, const quelin::CivilClock& clock) {
  return clock.IsUniversal() ? Words(language.words->universalClock)
                             : QString::fromStdString(clock.Name());
}

// "Europe/Paris time", "UT".
QString ClockPhrase(const PageLanguage& language, const quelin::CivilClock& clock) {
  if (clock.IsUniversal()) return Words(language.words->universalClock);
  return Words(language.words->zoneClock).arg(QString::fromStdString(clock.Name()));
}

// Degrees without their sign, with the language's decimal sign.
QString Number(const PageLanguage& language, double degrees) {
  QString number = QString::fromStdString(quelin::DegreesWithoutSign(degrees));
  number.replace(QLatin1Char('.'), language.names.decimalPoint());
  return number;
}

// The sign picks the compass word: a latitude of -33.9 reads as 33.9° with the south word. Zero
// counts as positive, so the equator is north and the prime meridian east.
QString Degrees(const PageLanguage& language, double value, Compass positive, Compass negative) {
  return Number(language, value) + QStringLiteral("\u00b0 ") +
         Words(language.words->compass[value < 0 ? negative : positive]);
}

// The horizon the Moon rises and sets over: the sea's, or one hills raise.
QString HorizonText(const PageLanguage& language, double degrees) {
  const PageWords& words = *language.words;
  // Only exactly zero is the sea's horizon; a tiny angle either way is worded as raised or
  // lowered, with its number.
  if (degrees == 0) return Words(words.seaHorizon);
  return Words(degrees > 0 ? words.raisedHorizon : words.loweredHorizon)
      .arg(Number(language, degrees));
}

QString PlaceText(const PageLanguage& language, const ephemeris::precise::GroundPlace& place) {
  return Degrees(language, place.latitude, kNorth, kSouth) + QStringLiteral(", ") +
         Degrees(language, place.longitude, kEast, kWest);
}

QString Subtitle(const PageLanguage& language, const CalendarSettings& settings) {
  const QString times = Words(language.words->timesIn).arg(ClockName(language, settings.clock));
  // Without a place the subtitle is the clock alone, with no separator before it.
  if (!settings.place) return times;
  return PlaceText(language, *settings.place) + QString::fromUtf8(kPlaceSeparator) + times;
}

// The order of day, month and year comes from the language's format string, the names in it from
// the locale. The two agree because ChoosePageLanguage replaces words and names together.
QString DateText(const PageLanguage& language, int year, int month, int day) {
  return language.names.toString(QDate(year, month, day),
                                 QString::fromUtf8(language.words->dateFormat));
}

QString PhaseWords(const PageLanguage& language, PhaseKind kind) {
  // The enum's value is the index, so the phases in PageWords must keep PhaseKind's order; the
  // eclipses below depend on EclipseKind in the same way.
  return Words(language.words->phases[static_cast<std::size_t>(kind)]);
}

QString EclipseWords(const PageLanguage& language, quelin::EclipseKind kind) {
  return Words(language.words->eclipses[static_cast<std::size_t>(kind)]);
}

// The sheet numbers weekdays from 1 for Monday to 7 for Sunday, as Qt::DayOfWeek does, so the cast
// needs no shift.
bool IsWeekend(const PageLanguage& language, int weekday) {
  return !language.workdays.contains(static_cast<Qt::DayOfWeek>(weekday));
}

// A remark goes directly after the phase it belongs to, as a line has no other link to it. Big and
// small exclude each other, but blue is tested apart and may follow either: a big blue moon takes
// three lines.
void AddPhaseLines(const PageLanguage& language, const DaySheet& day, DayText& text) {
  const PageWords& words = *language.words;
  for (const quelin::PhaseMark& phase : day.phases) {
    text.lines.push_back(
        {LineKind::Phase, PhaseWords(language, phase.kind) + QLatin1Char(' ') + Of(phase.time)});
    if (phase.size == quelin::FullMoonSize::Big) {
      text.lines.push_back({LineKind::Remark, Words(words.bigFullMoon)});
    } else if (phase.size == quelin::FullMoonSize::Small) {
      text.lines.push_back({LineKind::Remark, Words(words.smallFullMoon)});
    }
    if (phase.blue) text.lines.push_back({LineKind::Remark, Words(words.blueMoon)});
  }
}

void AddEclipseLines(const PageLanguage& language, const DaySheet& day, DayText& text) {
  for (const quelin::EclipseMark& eclipse : day.eclipses) {
    text.lines.push_back({LineKind::Eclipse, EclipseWords(language, eclipse.kind) +
                                                 QLatin1Char(' ') + Of(eclipse.time)});
    // A sight that is neither Seen nor NotSeen adds no line, so the eclipse stands with its time
    // alone.
    if (eclipse.sight == quelin::EclipseSight::Seen) {
      text.lines.push_back({LineKind::EclipseSight, Words(language.words->seenHere)});
    } else if (eclipse.sight == quelin::EclipseSight::NotSeen) {
      text.lines.push_back({LineKind::EclipseSight, Words(language.words->notSeenHere)});
    }
  }
}

void AddApsisLines(const PageLanguage& language, const DaySheet& day, DayText& text) {
  for (const quelin::ApsisMark& apsis : day.apsides) {
    const char* name = apsis.kind == ephemeris::precise::ApsisKind::Perigee
                           ? language.words->perigee
                           : language.words->apogee;
    text.lines.push_back({LineKind::Apsis, Words(name) + QLatin1Char(' ') + Of(apsis.time)});
  }
}

// Rises are written before sets whatever their order in the day: a Moon that sets at 03:10 and
// rises at 14:20 gives "↑14:20  ↓03:10". The gap is added only when both are present. An unasked
// horizon gives an empty string.
QString TimesOf(const PageLanguage& language, const DaySheet& day) {
  switch (day.horizon) {
    case quelin::DayHorizon::Unasked:
      return {};
    case quelin::DayHorizon::UpAllDay:
      return Words(language.words->upAllDay);
    case quelin::DayHorizon::DownAllDay:
      return Words(language.words->downAllDay);
    case quelin::DayHorizon::RisesOrSets:
      break;
  }
  QString times;
  if (!day.rises.empty()) times += QString::fromUtf8(kRiseMark) + Joined(day.rises);
  if (!day.sets.empty()) {
    if (!times.isEmpty()) times += QString::fromUtf8(kTimesGap);
    times += QString::fromUtf8(kSetMark) + Joined(day.sets);
  }
  return times;
}

QString FigureOf(const PageLanguage& language, const DaySheet& day) {
  // Clamped first, so that a fraction slightly out of range can't print as -1% or 101%. Rounding
  // is to the nearest whole: 0.734 gives 73, and 0.996 gives 100 though the disc is not quite
  // full.
  const long percent = std::lround(std::clamp(day.disc.litFraction, 0.0, 1.0) * kPercent);
  return Words(language.words->percent).arg(language.names.toString(static_cast<int>(percent)));
}

DayText DayTextOf(const PageLanguage& language, const DaySheet& day) {
  DayText text;
  text.number = QString::number(day.day);
  text.weekend = IsWeekend(language, day.weekday);
  // A skipped day keeps its number and weekend colour, set above, so its cell still fills its
  // place in the month. It gets no figure and no lines, and the notice stands where the times
  // would.
  if (day.skipped) {
    text.times = Words(language.words->skipped);
    return text;
  }
  text.figure = FigureOf(language, day);
  // The altitude is optional and must be tested before it is read. Exactly zero gets no line.
  if (day.disc.altitude && *day.disc.altitude < 0) {
    text.lines.push_back({LineKind::Horizon, Words(language.words->belowHorizon)});
  }
  // The lines run by kind, not by time: horizon, phases, eclipses, then perigee or apogee, even if
  // the last comes earliest in the day.
  AddPhaseLines(language, day, text);
  AddEclipseLines(language, day, text);
  AddApsisLines(language, day, text);
  text.times = TimesOf(language, day);
  return text;
}

// What the page holds, so that the footer explains only that.
struct PageHolds {
  bool blueMoon = false;
  bool eclipse = false;
  bool wholeDay = false;  // up or down all day
  std::vector<int> clockChanges;
  std::vector<int> skipped;
};

// One pass over the days. Each flag is joined with its earlier value, so once true it stays true
// whatever later days hold.
PageHolds HoldsOf(const MonthSheet& sheet) {
  PageHolds holds;
  for (const DaySheet& day : sheet.days) {
    holds.blueMoon = holds.blueMoon || std::any_of(day.phases.begin(), day.phases.end(),
                                                   [](const auto& p) { return p.blue; });
    holds.eclipse = holds.eclipse || !day.eclipses.empty();
    holds.wholeDay = holds.wholeDay || day.horizon == quelin::DayHorizon::UpAllDay ||
                     day.horizon == quelin::DayHorizon::DownAllDay;
    // A skipped day is listed only as skipped, even if its clocksChange is set too, so the footer
    // doesn't explain the same day twice.
    if (day.skipped) {
      holds.skipped.push_back(day.day);
    } else if (day.clocksChange) {
      holds.clockChanges.push_back(day.day);
    }
  }
  return holds;
}

QString SightNote(const PageLanguage& language, const CalendarSettings& settings) {
  const QString hour = HourText(settings);
  const QString clock = ClockPhrase(language, settings.clock);
  if (settings.place) {
    // Passing the strings to one arg call fills the markers in a single pass, so a percent sign
    // within a clock's or place's text can't be taken for a marker. Chained calls would search the
    // inserted text again.
    return Words(language.words->sightFromPlace)
        .arg(hour, clock, PlaceText(language, *settings.place));
  }
  return Words(language.words->sightFromCentre).arg(hour, clock);
}

// The paragraphs keep a fixed order: the pictures, the times, the night bar, the events, then the
// notes that HoldsOf found a need for, and the method last. At least four are written: the first,
// one of the three on times, the events and the method.
QStringList MonthNotes(const PageLanguage& language, const CalendarSettings& settings,
                       const MonthSheet& sheet) {
  const PageWords& words = *language.words;
  const PageHolds holds = HoldsOf(sheet);
  const QString clock = ClockPhrase(language, settings.clock);
  QStringList notes;
  notes << SightNote(language, settings) + QLatin1Char(' ') + Words(words.figure);
  if (!settings.place) {
    notes << Words(words.timesWithoutPlace).arg(clock);
  } else if (sheet.moonHorizonDegrees == 0) {
    notes << Words(words.timesWithPlace).arg(clock);
  } else {
    notes << Words(words.timesOverHorizon)
                 .arg(clock, HorizonText(language, sheet.moonHorizonDegrees));
  }
  // The sheet carries a depth only in some cases; without one there is no number to put in the
  // note, so it is left out.
  if (sheet.darkSunDepthDegrees) {
    notes << Words(words.nightBar)
                 .arg(Number(language, *sheet.darkSunDepthDegrees),
                      HorizonText(language, sheet.moonHorizonDegrees));
  }
  QString events = Words(words.apsides);
  // Joined to the apsides' paragraph rather than given its own, which is why the text is built up
  // before it goes into the notes.
  if (holds.blueMoon) events += QLatin1Char(' ') + Words(words.blueMoonNote);
  notes << events;
  if (holds.eclipse) {
    notes << Words(settings.place ? words.eclipsesWithPlace : words.eclipsesWithoutPlace);
  }
  if (holds.wholeDay) notes << Words(words.horizonNote);
  // All the days of a clock change share one paragraph, their dates joined by commas, while
  // skipped days below get a paragraph each.
  if (!holds.clockChanges.empty()) {
    QStringList days;
    for (int day : holds.clockChanges) {
      days << DateText(language, sheet.year, sheet.month, day);
    }
    notes << Words(words.clocksChange).arg(days.join(QStringLiteral(", ")));
  }
  for (int day : holds.skipped) {
    notes << Words(words.daySkipped).arg(DateText(language, sheet.year, sheet.month, day));
  }
  notes << Words(words.method);
  return notes;
}

// Each arg fills the lowest-numbered marker still left, so the month takes the first and the year
// the second. A language can therefore put the year before the month by the order of its markers.
QString MonthTitle(const PageLanguage& language, const MonthSheet& sheet) {
  return Words(language.words->title)
      .arg(language.names.standaloneMonthName(sheet.month, QLocale::LongFormat))
      .arg(sheet.year);
}

// "Full moon 13, 22:27 (big)".
QString YearEvent(const PageLanguage& language, const QString& words, int day, const PageTime& time,
                  const QStringList& more) {
  // The day is made a string so that both values go into one arg call. The qualifiers wrap the
  // finished text; without any, the text is returned bare, with no empty brackets or the like
  // around it.
  const QString text = words + QLatin1Char(' ') +
                       Words(language.words->dayAndTime).arg(QString::number(day), Of(time));
  if (more.isEmpty()) return text;
  return Words(language.words->qualified).arg(text, more.join(QStringLiteral(", ")));
}

// The same facts as a month's cells, but on one line: remarks become qualifiers of their event
// rather than lines of their own. Within a day phases come before eclipses, so a lunar eclipse
// follows its full moon as a separate event. A month without events gives an empty string.
QString MonthEvents(const PageLanguage& language, const MonthSheet& sheet) {
  const PageWords& words = *language.words;
  QStringList events;
  for (const DaySheet& day : sheet.days) {
    for (const quelin::PhaseMark& phase : day.phases) {
      QStringList more;
      if (phase.size == quelin::FullMoonSize::Big) more << Words(words.big);
      if (phase.size == quelin::FullMoonSize::Small) more << Words(words.small);
      if (phase.blue) more << Words(words.blueMoon);
      events << YearEvent(language, PhaseWords(language, phase.kind), day.day, phase.time, more);
    }
    for (const quelin::EclipseMark& eclipse : day.eclipses) {
      QStringList more;
      if (eclipse.sight == quelin::EclipseSight::Seen) more << Words(words.seenHere);
      if (eclipse.sight == quelin::EclipseSight::NotSeen) more << Words(words.notSeenHere);
      events << YearEvent(language, EclipseWords(language, eclipse.kind), day.day, eclipse.time,
                          more);
    }
  }
  return events.join(QString::fromUtf8(kEventSeparator));
}

}  // namespace

int ColumnOf(int weekday, Qt::DayOfWeek firstDay) {
  // The difference runs from -6 to 6, and a negative one would keep its sign under %, so a week is
  // added first. With weeks from Sunday (7), Monday (1) gives (1 - 7 + 7) % 7 = 1 and Sunday gives
  // 0.
  return (weekday - static_cast<int>(firstDay) + kDaysOfWeek) % kDaysOfWeek;
}

MonthText MonthTextOf(const PageLanguage& language, const CalendarSettings& settings,
                      const MonthSheet& sheet) {
  MonthText text;
  text.title = MonthTitle(language, sheet);
  text.subtitle = Subtitle(language, settings);
  for (int c = 0; c < kDaysOfWeek; ++c) {
    // The inverse of ColumnOf; the two must agree or days would stand under the wrong headings.
    // The first day is shifted to count from 0 and the result back to 1 to 7: from Sunday, column
    // 0 gives 6 % 7 + 1 = 7 and column 1 gives 7 % 7 + 1 = 1, Monday.
    const int weekday = (static_cast<int>(language.firstDay) - 1 + c) % kDaysOfWeek + 1;
    text.weekdays[static_cast<std::size_t>(c)] =
        language.names.standaloneDayName(weekday, QLocale::LongFormat);
    text.weekendColumns[static_cast<std::size_t>(c)] = IsWeekend(language, weekday);
  }
  for (const DaySheet& day : sheet.days) text.days.push_back(DayTextOf(language, day));
  text.notes = MonthNotes(language, settings, sheet);
  return text;
}

YearText YearTextOf(const PageLanguage& language, const CalendarSettings& settings,
                    const std::vector<MonthSheet>& sheets) {
  const PageWords& words = *language.words;
  YearText text;
  text.title = Words(words.calendarTitle).arg(settings.year);
  text.subtitle = Subtitle(language, settings);
  for (const MonthSheet& sheet : sheets) {
    // Both lists grow together, so an index names the same month in each. The order is that of the
    // sheets; nothing here sorts them.
    text.months.push_back(language.names.standaloneMonthName(sheet.month, QLocale::LongFormat));
    text.monthEvents.push_back(MonthEvents(language, sheet));
  }
  const QString clock = ClockPhrase(language, settings.clock);
  text.notes << SightNote(language, settings) + QLatin1Char(' ') + Words(words.yearEvents);
  // MonthEvents lists no rises or sets, and the wording without a place is used here even when
  // settings.place is set. The place still appears in the subtitle and in SightNote.
  text.notes << Words(words.timesWithoutPlace).arg(clock) + QLatin1Char(' ') + Words(words.apsides);
  text.notes << Words(words.method);
  return text;
}

// There must be at least one sheet: front() on an empty vector is undefined, and both branches
// call it.
QString DocumentTitle(const PageLanguage& language, const std::vector<MonthSheet>& sheets,
                      bool yearPage) {
  const PageWords& words = *language.words;
  if (yearPage) return Words(words.calendarTitle).arg(sheets.front().year);
  QString span = MonthTitle(language, sheets.front());
  // Only the first and last sheets are read, so they must be in order. January to March 2025
  // becomes a range from "January 2025" to "March 2025"; a single sheet keeps its own title. The
  // result then fills the marker that a bare year takes for the year page.
  if (sheets.size() > 1) span = Words(words.range).arg(span, MonthTitle(language, sheets.back()));
  return Words(words.calendarTitle).arg(span);
}

}  // namespace calendar
