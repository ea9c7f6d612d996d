// The layout is a table of sizes in points. A cell is stacked from the top
// (the day's number beside its Moon, the lit figure under the Moon, the
// day's events) and from the bottom (rise and set, or what stands for
// them, and over them the night's bar with --dark); the bar takes its
// height from the events' room.
#include "MonthPage.h"

#include <QPen>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <optional>

#include "PageStyle.h"

namespace calendar {

using quelin::DaySheet;
using quelin::MonthSheet;

namespace {

// Sizes in points.
constexpr double kTitleSize = 26;
constexpr double kTitleBlock = 52;  // title and subtitle with the space under them
constexpr double kWeekdaySize = 8.5;
constexpr double kWeekdayRow = 16;
constexpr double kDayNumberSize = 12;
constexpr double kFigureSize = 5.8;
constexpr double kLineSize = 6.6;       // a cell's events, at most
constexpr double kLeastLineSize = 4.6;  // and at least, where many share a cell
constexpr double kTimesSize = 6.6;
constexpr double kLeastTimesSize = 4.8;
constexpr double kLineSpacing = 1.18;  // of the text size
constexpr double kNotesGap = 8;        // between the grid and the footer
constexpr double kCellInset = 3.5;
constexpr double kGridLine = 0.5;
constexpr double kFigureGap = 0.3;  // under the Moon and the eclipse ring's room
constexpr double kEventsGap = 1.2;  // under the figure
// The night's bar over the day's times: its height, and the gaps that keep
// its midnight tick off the times under it and the events over it.
constexpr double kNightBarHeight = 3.6;
constexpr double kNightBarGap = 1.6;
constexpr double kNightBarGapAbove = 0.6;
// The Moon's diameter against the cell's width and height.
constexpr double kDiscOfCellWidth = 0.5;
constexpr double kDiscOfCellHeight = 0.37;

struct LineStyle {
  bool bold;
  QColor colour;
};

LineStyle StyleOf(LineKind kind) {
  switch (kind) {
    case LineKind::Phase:
      return {true, ink::kText};
    case LineKind::Remark:
      return {true, ink::kRemark};
    case LineKind::Eclipse:
      return {true, ink::kEclipse};
    case LineKind::EclipseSight:
      return {false, ink::kEclipse};
    case LineKind::Apsis:
    case LineKind::Horizon:
      break;
  }
  return {false, ink::kMuted};
}

double LinesHeight(QPainter& painter, const std::vector<CellLine>& lines, double width,
                   double points) {
  double height = 0;
  for (const CellLine& line : lines) {
    height += WrappedHeight(painter, line.text, width, points, StyleOf(line.kind).bold);
  }
  return height;
}

// The sizes of a month's cells, alike in every cell.
struct CellMetrics {
  double width = 0;
  double height = 0;
  double disc = 0;  // diameter
};

void PaintDay(QPainter& painter, const DayText& text, const DaySheet& day, const QRectF& cell,
              const CellMetrics& metrics, bool inkSaving) {
  painter.setPen(QPen(ink::kGrid, U(kGridLine)));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(cell);
  const QRectF inner =
      cell.adjusted(U(kCellInset), U(kCellInset) * 0.6, -U(kCellInset), -U(kCellInset) * 0.6);
  painter.save();
  painter.setClipRect(cell);
  DrawText(painter, inner, Qt::AlignLeft | Qt::AlignTop, text.number, kDayNumberSize, true,
           text.weekend ? ink::kWeekend : ink::kText);

  // From the bottom: rise and set, on one line when it fits, else wrapped.
  const double timesSize = FittedSize(kTimesSize, kLeastTimesSize, inner.width(), [&](double p) {
    painter.setFont(FontOf(p, false));
    return painter.fontMetrics().horizontalAdvance(text.times);
  });
  const double timesHeight =
      text.times.isEmpty() ? 0
                           : WrappedHeight(painter, text.times, inner.width(), timesSize, false);
  const QRectF timesBox(inner.left(), inner.bottom() - timesHeight, inner.width(), timesHeight);
  // Over the times, the night's bar; the events end above it.
  double eventsBottom = timesBox.top();
  std::optional<QRectF> barBox;
  if (day.night) {
    const double barTop = timesBox.top() - U(kNightBarGap) - U(kNightBarHeight);
    barBox = QRectF(inner.left(), barTop, inner.width(), U(kNightBarHeight));
    eventsBottom = barTop - U(kMidnightTickOut) - U(kNightBarGapAbove);
  }

  // Room above and below for the ring of an eclipse's day.
  const double ringReach = EclipseRingReach(metrics.disc / 2);
  const QRectF discBox(cell.center().x() - metrics.disc / 2, inner.top() + ringReach, metrics.disc,
                       metrics.disc);
  double y = discBox.bottom();
  if (day.skipped) {
    // No Moon on a day that did not happen: its words stand in its place.
    DrawText(painter, discBox.adjusted(-U(kCellInset), 0, U(kCellInset), 0),
             Qt::AlignCenter | Qt::TextWordWrap, text.times, kLineSize, false, ink::kMuted);
    painter.restore();
    return;
  }
  DrawMoon(painter, discBox.center(), metrics.disc / 2, day.disc, inkSaving);
  if (!day.eclipses.empty()) DrawEclipseRing(painter, discBox.center(), metrics.disc / 2);
  y += ringReach + U(kFigureGap);
  DrawText(painter, QRectF(inner.left(), y, inner.width(), U(kFigureSize * kLineSpacing)),
           Qt::AlignHCenter | Qt::AlignTop, text.figure, kFigureSize, false, ink::kMuted);
  y += U(kFigureSize * kLineSpacing) + U(kEventsGap);

  const double room = eventsBottom - y;
  const double lineSize = FittedSize(kLineSize, kLeastLineSize, room, [&](double p) {
    return LinesHeight(painter, text.lines, inner.width(), p);
  });
  for (const CellLine& line : text.lines) {
    const LineStyle style = StyleOf(line.kind);
    const double height = WrappedHeight(painter, line.text, inner.width(), lineSize, style.bold);
    DrawText(painter, QRectF(inner.left(), y, inner.width(), height), kWrapped, line.text, lineSize,
             style.bold, style.colour);
    y += height;
  }
  if (barBox) DrawNightBar(painter, *day.night, *barBox);
  DrawText(painter, timesBox, kWrapped, text.times, timesSize, false, ink::kMuted);
  painter.restore();
}

}  // namespace

void PaintMonthPage(QPainter& painter, const MonthText& text, const MonthSheet& sheet,
                    const PageOptions& options) {
  const QRectF below =
      DrawHeading(painter, options.pagePoints, text.title, text.subtitle, kTitleSize, kTitleBlock);
  const double left = below.left();
  const double right = below.right();
  double top = below.top();
  CellMetrics metrics;
  metrics.width = (right - left) / kDaysOfWeek;
  for (int c = 0; c < kDaysOfWeek; ++c) {
    const auto column = static_cast<std::size_t>(c);
    DrawText(painter, QRectF(left + c * metrics.width, top, metrics.width, U(kWeekdayRow)),
             Qt::AlignCenter, text.weekdays[column], kWeekdaySize, true,
             text.weekendColumns[column] ? ink::kWeekend : ink::kMuted);
  }
  top += U(kWeekdayRow);

  const double notesHeight = FooterHeight(painter, text.notes, right - left);
  const double gridBottom = below.bottom() - notesHeight - U(kNotesGap);
  const int offset = ColumnOf(sheet.days.front().weekday, options.firstDay);
  const int count = static_cast<int>(sheet.days.size());
  const int rows = (offset + count + kDaysOfWeek - 1) / kDaysOfWeek;
  metrics.height = (gridBottom - top) / rows;
  metrics.disc = std::min(metrics.width * kDiscOfCellWidth, metrics.height * kDiscOfCellHeight);
  for (int i = 0; i < count; ++i) {
    const int place = offset + i;
    const QRectF cell(left + (place % kDaysOfWeek) * metrics.width,
                      top + (place / kDaysOfWeek) * metrics.height, metrics.width, metrics.height);
    const auto index = static_cast<std::size_t>(i);
    PaintDay(painter, text.days[index], sheet.days[index], cell, metrics, options.inkSaving);
  }

  DrawFooter(painter, text.notes,
             QRectF(left, gridBottom + U(kNotesGap), right - left, notesHeight));
}

}  // namespace calendar
