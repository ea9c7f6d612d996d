// Days of the month run across in 31 columns, so that a phase's Moon of one
// month stands near the same phase of the next, a few days on.
#include "YearPage.h"

#include <QPen>
#include <QRectF>

#include <algorithm>

#include "PageStyle.h"

namespace calendar {

using quelin::DaySheet;
using quelin::MonthSheet;

namespace {

// Sizes in points.
constexpr double kTitleSize = 22;
constexpr double kTitleBlock = 42;
constexpr double kMonthColumn = 48;
constexpr double kMonthSize = 8;
constexpr double kDayNumberSize = 5.6;
constexpr double kDayNumberRow = 10;
constexpr double kEventsSize = 7.4;
constexpr double kLeastEventsSize = 4.4;
constexpr double kNotesGap = 8;
constexpr double kMonthLine = 0.4;
// The disc's diameter as a share of its column: 0.78 leaves 0.22 of a column between neighbouring
// Moons. At 1 they would touch.
constexpr double kDiscOfColumn = 0.78;
constexpr double kSkippedMarkSize = 7;
constexpr int kLongestMonth = 31;

}  // namespace

// The texts run parallel to the sheets: months and monthEvents are read at each sheet's index
// without a check, so both need at least as many entries as sheets. With no sheets the rows are
// skipped and only heading, day numbers and footer are drawn.
void PaintYearPage(QPainter& painter, const YearText& text, const std::vector<MonthSheet>& sheets,
                   const PageOptions& options) {
  const QRectF below =
      DrawHeading(painter, options.pagePoints, text.title, text.subtitle, kTitleSize, kTitleBlock);
  const double left = below.left();
  const double right = below.right();
  double top = below.top();

  const double daysLeft = left + U(kMonthColumn);
  // Split by 31 for each month, so a shorter one leaves its last columns empty and the days stay
  // aligned.
  const double column = (right - daysLeft) / kLongestMonth;
  for (int d = 1; d <= kLongestMonth; ++d) {
    DrawText(painter, QRectF(daysLeft + (d - 1) * column, top, column, U(kDayNumberRow)),
             Qt::AlignCenter, QString::number(d), kDayNumberSize, false, ink::kMuted);
  }
  top += U(kDayNumberRow);

  // Measured before the rows are laid out, because they share what the footer leaves.
  const double notesHeight = FooterHeight(painter, text.notes, right - left);
  const double gridBottom = below.bottom() - notesHeight - U(kNotesGap);
  const double block = (gridBottom - top) / static_cast<double>(sheets.size());
  const double radius = column * kDiscOfColumn / 2;
  for (std::size_t m = 0; m < sheets.size(); ++m) {
    const double blockTop = top + static_cast<double>(m) * block;
    painter.setPen(QPen(ink::kGrid, U(kMonthLine)));
    painter.drawLine(QPointF(left, blockTop), QPointF(right, blockTop));
    const QRectF discRow(daysLeft, blockTop, right - daysLeft, column);
    DrawText(painter, QRectF(left, blockTop, U(kMonthColumn), column),
             Qt::AlignLeft | Qt::AlignVCenter, text.months[m], kMonthSize, true, ink::kText);
    for (const DaySheet& day : sheets[m].days) {
      // Days count from 1, so day 1 is centred half a column in and day 31 at 30.5 columns.
      const QPointF centre(daysLeft + (day.day - 0.5) * column, discRow.center().y());
      if (day.skipped) {
        DrawText(painter, QRectF(centre.x() - column / 2, discRow.top(), column, column),
                 Qt::AlignCenter, QStringLiteral("\u00d7"), kSkippedMarkSize, false, ink::kMuted);
        // A skipped day keeps its column, so the days after it stay under their numbers.
        continue;
      }
      DrawMoon(painter, centre, radius, day.disc, options.inkSaving);
      if (!day.eclipses.empty()) DrawEclipseRing(painter, centre, radius);
    }
    // The events under the Moons, as large as the room lets them be.
    const QRectF events(left, discRow.bottom(), right - left, blockTop + block - discRow.bottom());
    // The font is set at each trial size because boundingRect measures with the painter's current
    // font. The height left under the discs is the limit, so fewer months on the page give the
    // events more room.
    const double size = FittedSize(kEventsSize, kLeastEventsSize, events.height(), [&](double p) {
      painter.setFont(FontOf(p, false));
      return painter.boundingRect(events, kLeftWrapped, text.monthEvents[m]).height();
    });
    DrawText(painter, events, kLeftWrapped, text.monthEvents[m], size, false, ink::kText);
  }

  DrawFooter(painter, text.notes,
             QRectF(left, gridBottom + U(kNotesGap), right - left, notesHeight));
}

}  // namespace calendar
