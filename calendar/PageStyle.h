// What every page of the calendar is drawn with: its units, paper, colours
// and font, and the Moon's picture.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "CalendarSheet.h"

namespace calendar {

// Painter units on every page: tenths of a point, so that text sizes, which
// Qt takes in whole units, come to a tenth of a point.
inline constexpr double kUnitsPerPoint = 10;

inline double U(double points) {
  return points * kUnitsPerPoint;
}

// The page in points, portrait.
QSizeF PageSizeInPoints(quelin::Paper paper);

namespace ink {
inline const QColor kText(0x1f, 0x23, 0x2b);
inline const QColor kMuted(0x5c, 0x63, 0x70);
inline const QColor kWeekend(0x9b, 0x3b, 0x2f);
inline const QColor kGrid(0xbd, 0xc1, 0xc8);
inline const QColor kRule(0x1f, 0x23, 0x2b);
inline const QColor kEclipse(0xb3, 0x26, 0x1e);
inline const QColor kRemark(0x2c, 0x5a, 0x8c);  // big, small and blue full moons
inline const QColor kDarkMoon(0x3b, 0x42, 0x52);
inline const QColor kLitMoon(0xf2, 0xdb, 0x8a);
inline const QColor kNightLight(0xe3, 0xe6, 0xeb);     // day and twilight
inline const QColor kNightMoonlit(0x9d, 0xa6, 0xb8);   // dark, the Moon up
inline const QColor kNightMoonless(0x1a, 0x2b, 0x55);  // dark, the Moon down
}  // namespace ink

QFont FontOf(double points, bool bold);

// Text in a box at a size in points.
void DrawText(QPainter& painter, const QRectF& box, int flags, const QString& text, double points,
              bool bold, const QColor& colour);

// Text wrapped at words, centred, as the cells set it.
inline constexpr int kWrapped = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
inline constexpr int kLeftWrapped = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The height of the text wrapped at words to the width.
double WrappedHeight(QPainter& painter, const QString& text, double width, double points,
                     bool bold);

// The largest size in points from `most` down to `least`, a step at a time,
// at which measure(size), the room the text takes, is at most `room`;
// `least` if none.
inline constexpr double kSizeStep = 0.2;
template <typename Measure>
double FittedSize(double most, double least, double room, Measure measure) {
  for (double points = most; points > least; points -= kSizeStep) {
    if (measure(points) <= room) return points;
  }
  return least;
}

// A page's heading, within its margins: the title on the left, the
// subtitle on the right at the title's foot, a rule under them, the block
// that high in points. The render hints set; the box the rest of the page
// has below it.
QRectF DrawHeading(QPainter& painter, QSizeF pagePoints, const QString& title,
                   const QString& subtitle, double titlePoints, double blockPoints);

// The footer's paragraphs: the height they take across the width, and
// drawn from the top of the box.
double FooterHeight(QPainter& painter, const QStringList& notes, double width);
void DrawFooter(QPainter& painter, const QStringList& notes, const QRectF& box);

// The Moon as the sheet's figures draw it: its lit part (the bright limb's
// half circle closed by the terminator, half an ellipse whose half-width is
// the radius times 1 - 2k for a lit fraction k, so the lit area is k of the
// disc) over a dark disc, or with inkSaving over the paper inside an outline.
void DrawMoon(QPainter& painter, QPointF centre, double radius, const quelin::DiscFigures& disc,
              bool inkSaving);

// The ring that marks an eclipse's day around a Moon, clear of its disc,
// and how far it reaches beyond the disc.
void DrawEclipseRing(QPainter& painter, QPointF centre, double radius);
double EclipseRingReach(double radius);

// A night's bar, from its noon at the box's left to the next at its right:
// its dark hours, the moonless ones darkest, and a tick at midnight that
// stands out of the box by kMidnightTickOut points above and below.
inline constexpr double kMidnightTickOut = 1.2;
void DrawNightBar(QPainter& painter, const quelin::NightBar& bar, const QRectF& box);

}  // namespace calendar
