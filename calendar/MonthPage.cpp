// The layout is a table of sizes in points, the colours a palette; each
// Moon is a dark disc with its lit part over it: the lit limb's half circle
// closed by the terminator, half an ellipse whose half-width is the radius
// times 1 - 2k for a lit fraction k, so the lit area is k of the disc.
#include "MonthPage.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calendar {

using quelin::DaySheet;
using quelin::MonthSheet;

namespace {

// Sizes in points.
constexpr double kMargin = 36;
constexpr double kTitleSize = 26;
constexpr double kSubtitleSize = 10;
constexpr double kTitleBlock = 52;  // title and subtitle with the space under them
constexpr double kWeekdaySize = 8.5;
constexpr double kWeekdayRow = 16;
constexpr double kDayNumberSize = 12;
constexpr double kPhaseSize = 7.2;
constexpr double kTimesSize = 6.6;
constexpr double kNoteSize = 7;
constexpr double kNoteLine = 10;
constexpr double kNotesGap = 8;  // between the grid and the notes
constexpr double kCellInset = 4;
constexpr double kGridLine = 0.5;
constexpr double kRuleLine = 1.2;
// The disc: its width against the cell's, its height against the cell's,
// and where its centre sits from the cell's top.
constexpr double kDiscOfCellWidth = 0.64;
constexpr double kDiscOfCellHeight = 0.46;
constexpr double kDiscCentreFromTop = 0.45;
constexpr double kA4Width = 595.276;  // 210 mm
constexpr double kA4Height = 841.89;  // 297 mm
constexpr double kLetterWidth = 612;  // 8.5 in
constexpr double kLetterHeight = 792;
constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kFlatTerminator = 1e-6;  // of the radius: a half Moon's straight edge
// The night's bar over the day's times: its height, the gap under it, and
// how far its midnight tick stands out above and below it.
constexpr double kNightBarHeight = 3.6;
constexpr double kNightBarGap = 1.6;
constexpr double kMidnightTickOut = 1.2;
constexpr double kMidnightTickLine = 0.6;

const QColor kInk(0x1f, 0x23, 0x2b);
const QColor kMutedInk(0x5c, 0x63, 0x70);
const QColor kWeekendInk(0x9b, 0x3b, 0x2f);
const QColor kGrid(0xbd, 0xc1, 0xc8);
const QColor kRule(0x1f, 0x23, 0x2b);
const QColor kDarkMoon(0x3b, 0x42, 0x52);
const QColor kLitMoon(0xf2, 0xdb, 0x8a);
const QColor kNightLight(0xe3, 0xe6, 0xeb);     // day and twilight
const QColor kNightMoonlit(0x9d, 0xa6, 0xb8);   // dark, the Moon up
const QColor kNightMoonless(0x1a, 0x2b, 0x55);  // dark, the Moon down
const QString kFontFamily = QStringLiteral("Liberation Sans");

double U(double points) {
  return points * kUnitsPerPoint;
}

QFont FontOf(double points, bool bold) {
  QFont font(kFontFamily);
  font.setPixelSize(static_cast<int>(std::lround(U(points))));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferOutline);
  return font;
}

void Text(QPainter& painter, const QRectF& box, int flags, const QString& text, double size,
          bool bold, const QColor& colour) {
  painter.setFont(FontOf(size, bold));
  painter.setPen(colour);
  painter.drawText(box, flags, text);
}

bool IsWeekend(const QString& weekday) {
  return weekday == QLatin1String("Saturday") || weekday == QLatin1String("Sunday");
}

// The lit part, the bright limb along +x, in a frame centred on the disc.
QPainterPath LitPart(double radius, double litFraction) {
  QPainterPath lit;
  lit.moveTo(0, -radius);
  lit.arcTo(QRectF(-radius, -radius, 2 * radius, 2 * radius), 90, -180);  // the bright limb
  const double halfWidth = radius * (1 - 2 * litFraction);
  if (std::fabs(halfWidth) < kFlatTerminator * radius) {
    lit.lineTo(0, -radius);
  } else {
    // From the bottom back to the top through (halfWidth, 0): by the right
    // for a crescent, by the left for a gibbous Moon.
    lit.arcTo(QRectF(-std::fabs(halfWidth), -radius, 2 * std::fabs(halfWidth), 2 * radius), 270,
              halfWidth > 0 ? 180 : -180);
  }
  lit.closeSubpath();
  return lit;
}

void PaintMoon(QPainter& painter, QPointF centre, double radius, const quelin::DiscFigures& disc) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kDarkMoon);
  painter.drawEllipse(centre, radius, radius);
  const double litFraction = std::clamp(disc.litFraction, 0.0, 1.0);
  if (litFraction > 0) {
    // Up the page is 0 degrees, the left 90: the limb's direction (-sin, -cos)
    // with y down, as an angle from +x.
    const double angle = disc.brightLimbFromTop / kDegrees;
    const double direction = std::atan2(-std::cos(angle), -std::sin(angle)) * kDegrees;
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(direction);
    painter.setBrush(kLitMoon);
    painter.drawPath(turn.map(LitPart(radius, litFraction)));
  }
  painter.restore();
}

QString Joined(const std::vector<std::string>& times) {
  QStringList list;
  for (const std::string& time : times) list << QString::fromStdString(time);
  return list.join(QLatin1Char(' '));
}

// The night from noon (left) to noon: its dark hours, the moonless darkest.
void PaintNightBar(QPainter& painter, const quelin::NightBar& bar, const QRectF& box) {
  const auto part = [&](const quelin::NightBar::Part& p) {
    return QRectF(box.left() + box.width() * p.first, box.top(), box.width() * (p.second - p.first),
                  box.height());
  };
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kNightLight);
  painter.drawRect(box);
  painter.setBrush(kNightMoonlit);
  for (const quelin::NightBar::Part& dark : bar.dark) painter.drawRect(part(dark));
  painter.setBrush(kNightMoonless);
  for (const quelin::NightBar::Part& moonless : bar.moonless) painter.drawRect(part(moonless));
  if (bar.midnight) {
    const double x = box.left() + box.width() * *bar.midnight;
    painter.setPen(QPen(kInk, U(kMidnightTickLine)));
    painter.drawLine(QPointF(x, box.top() - U(kMidnightTickOut)),
                     QPointF(x, box.bottom() + U(kMidnightTickOut)));
  }
  painter.restore();
}

void PaintDay(QPainter& painter, const DaySheet& day, const QRectF& cell, bool weekend) {
  const QRectF inner =
      cell.adjusted(U(kCellInset), U(kCellInset) * 0.6, -U(kCellInset), -U(kCellInset) * 0.6);
  Text(painter, inner, Qt::AlignLeft | Qt::AlignTop, QString::number(day.day), kDayNumberSize, true,
       weekend ? kWeekendInk : kInk);

  const double diameter =
      std::min(cell.width() * kDiscOfCellWidth, cell.height() * kDiscOfCellHeight);
  const QPointF centre(cell.center().x(), cell.top() + cell.height() * kDiscCentreFromTop);
  PaintMoon(painter, centre, diameter / 2, day.disc);

  double y = centre.y() + diameter / 2 + U(2);
  if (day.disc.altitude && *day.disc.altitude < 0) {
    const QRectF line(inner.left(), y, inner.width(), U(kTimesSize * 1.25));
    Text(painter, line, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("below the horizon"),
         kTimesSize, false, kMutedInk);
    y += U(kTimesSize * 1.25);
  }
  for (const quelin::PhaseMark& phase : day.phases) {
    const QRectF line(inner.left(), y, inner.width(), U(kPhaseSize * 1.25));
    Text(painter, line, Qt::AlignHCenter | Qt::AlignTop,
         QString::fromStdString(phase.words + " " + phase.time), kPhaseSize, true, kInk);
    y += U(kPhaseSize * 1.25);
  }
  const bool hasTimes = !day.rises.empty() || !day.sets.empty();
  if (day.night) {
    const double bottom = inner.bottom() - (hasTimes ? U(kTimesSize * 1.25) : 0) - U(kNightBarGap);
    PaintNightBar(
        painter, *day.night,
        QRectF(inner.left(), bottom - U(kNightBarHeight), inner.width(), U(kNightBarHeight)));
  }
  if (hasTimes) {
    QString times;
    if (!day.rises.empty()) times += QStringLiteral("\u2191") + Joined(day.rises);
    if (!day.sets.empty()) {
      if (!times.isEmpty()) times += QStringLiteral("  ");
      times += QStringLiteral("\u2193") + Joined(day.sets);
    }
    Text(painter, inner, Qt::AlignHCenter | Qt::AlignBottom, times, kTimesSize, false, kMutedInk);
  }
}

}  // namespace

QSizeF PageSizeInPoints(quelin::Paper paper) {
  return paper == quelin::Paper::A4 ? QSizeF(kA4Width, kA4Height)
                                    : QSizeF(kLetterWidth, kLetterHeight);
}

void PaintMonthPage(QPainter& painter, const MonthSheet& sheet, QSizeF pagePoints) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double width = U(pagePoints.width());
  const double height = U(pagePoints.height());
  const double left = U(kMargin);
  const double right = width - U(kMargin);
  double top = U(kMargin);

  Text(painter, QRectF(left, top, right - left, U(kTitleSize * 1.2)), Qt::AlignLeft | Qt::AlignTop,
       QString::fromStdString(sheet.title), kTitleSize, true, kInk);
  Text(painter, QRectF(left, top, right - left, U(kTitleSize * 1.1)),
       Qt::AlignRight | Qt::AlignBottom, QString::fromStdString(sheet.subtitle), kSubtitleSize,
       false, kMutedInk);
  top += U(kTitleBlock);

  painter.setPen(QPen(kRule, U(kRuleLine)));
  painter.drawLine(QPointF(left, top - U(kRuleLine)), QPointF(right, top - U(kRuleLine)));
  const double cellWidth = (right - left) / 7;
  for (int c = 0; c < 7; ++c) {
    const QString name = QString::fromStdString(sheet.weekdays[static_cast<std::size_t>(c)]);
    Text(painter, QRectF(left + c * cellWidth, top, cellWidth, U(kWeekdayRow)), Qt::AlignCenter,
         name, kWeekdaySize, true, IsWeekend(name) ? kWeekendInk : kMutedInk);
  }
  top += U(kWeekdayRow);

  const double notesHeight = U(kNotesGap) + U(kNoteLine) * static_cast<double>(sheet.notes.size());
  const double gridBottom = height - U(kMargin) - notesHeight;
  const double cellHeight = (gridBottom - top) / std::max(sheet.rows, 1);
  painter.setPen(QPen(kGrid, U(kGridLine)));
  painter.setBrush(Qt::NoBrush);
  for (const DaySheet& day : sheet.days) {
    const QRectF cell(left + day.column * cellWidth, top + day.row * cellHeight, cellWidth,
                      cellHeight);
    painter.setPen(QPen(kGrid, U(kGridLine)));
    painter.drawRect(cell);
    PaintDay(
        painter, day, cell,
        IsWeekend(QString::fromStdString(sheet.weekdays[static_cast<std::size_t>(day.column)])));
  }

  double y = gridBottom + U(kNotesGap);
  for (const std::string& note : sheet.notes) {
    Text(painter, QRectF(left, y, right - left, U(kNoteLine)), Qt::AlignLeft | Qt::AlignTop,
         QString::fromStdString(note), kNoteSize, false, kMutedInk);
    y += U(kNoteLine);
  }
}

}  // namespace calendar
