// What a page says, in its language, before it is drawn: the titles, the
// weekdays, each day's lines and the footer of a month; the year page's
// months and their events.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "CalendarSheet.h"
#include "PageLanguage.h"

namespace calendar {

inline constexpr int kDaysOfWeek = 7;

// How a line of a cell is set.
enum class LineKind {
  Phase,         // a principal phase and its time
  Remark,        // big, small or blue full moon
  Eclipse,       // an eclipse and its time
  EclipseSight,  // seen or not seen here
  Apsis,         // perigee or apogee and its time
  Horizon,       // below the horizon at the pictures' hour
};

struct CellLine {
  LineKind kind;
  QString text;
};

struct DayText {
  QString number;  // "14"
  QString figure;  // "73%": the lit part at the pictures' hour; empty on a skipped day
  std::vector<CellLine> lines;
  QString times;  // "↑08:17  ↓20:03", "up all day", or "skipped by the clocks"
  bool weekend = false;
};

struct MonthText {
  QString title;                              // "janvier 2025"
  QString subtitle;                           // the place and the clock
  std::array<QString, kDaysOfWeek> weekdays;  // from the week's first day
  std::array<bool, kDaysOfWeek> weekendColumns{};
  std::vector<DayText> days;  // by day of the month
  QStringList notes;          // the footer, a paragraph each
};

MonthText MonthTextOf(const PageLanguage& language, const quelin::CalendarSettings& settings,
                      const quelin::MonthSheet& sheet);

struct YearText {
  QString title;  // "Moon calendar 2025"
  QString subtitle;
  std::vector<QString> months;       // standalone names, January first
  std::vector<QString> monthEvents;  // each month's phases and eclipses, by day
  QStringList notes;
};

YearText YearTextOf(const PageLanguage& language, const quelin::CalendarSettings& settings,
                    const std::vector<quelin::MonthSheet>& sheets);

// The title of a file of pages (a PDF's or an SVG's).
QString DocumentTitle(const PageLanguage& language, const std::vector<quelin::MonthSheet>& sheets,
                      bool yearPage);

// The column of a weekday (1 Monday to 7 Sunday) in a week from firstDay.
int ColumnOf(int weekday, Qt::DayOfWeek firstDay);

}  // namespace calendar
