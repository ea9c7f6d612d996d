#include "PageStyle.h"

#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calendar {

namespace {

constexpr double kMargin = 36;  // half an inch all round
constexpr double kSubtitleSize = 10;
constexpr double kRuleLine = 1.2;
constexpr double kNoteSize = 6.8;
constexpr double kNoteGap = 2;        // between the footer's paragraphs
constexpr double kA4Width = 595.276;  // 210 mm
constexpr double kA4Height = 841.89;  // 297 mm
constexpr double kLetterWidth = 612;  // 8.5 in
constexpr double kLetterHeight = 792;
constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kFlatTerminator = 1e-6;  // of the radius: a half Moon's straight edge
// Of the radius: the outline of an ink-saving Moon, and the eclipse ring's
// gap from the disc and its width.
constexpr double kOutlineOfRadius = 0.05;
constexpr double kRingGapOfRadius = 0.14;
constexpr double kRingWidthOfRadius = 0.07;
constexpr double kMidnightTickLine = 0.6;
const QString kFontFamily = QStringLiteral("Liberation Sans");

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

}  // namespace

QSizeF PageSizeInPoints(quelin::Paper paper) {
  return paper == quelin::Paper::A4 ? QSizeF(kA4Width, kA4Height)
                                    : QSizeF(kLetterWidth, kLetterHeight);
}

QFont FontOf(double points, bool bold) {
  QFont font(kFontFamily);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(U(points)))));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferOutline);
  return font;
}

void DrawText(QPainter& painter, const QRectF& box, int flags, const QString& text, double points,
              bool bold, const QColor& colour) {
  painter.setFont(FontOf(points, bold));
  painter.setPen(colour);
  painter.drawText(box, flags, text);
}

double WrappedHeight(QPainter& painter, const QString& text, double width, double points,
                     bool bold) {
  painter.setFont(FontOf(points, bold));
  return painter.boundingRect(QRectF(0, 0, width, U(points) * 1000), kWrapped, text).height();
}

QRectF DrawHeading(QPainter& painter, QSizeF pagePoints, const QString& title,
                   const QString& subtitle, double titlePoints, double blockPoints) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF page(U(kMargin), U(kMargin), U(pagePoints.width() - 2 * kMargin),
                    U(pagePoints.height() - 2 * kMargin));
  DrawText(painter, QRectF(page.left(), page.top(), page.width(), U(titlePoints * 1.2)),
           Qt::AlignLeft | Qt::AlignTop, title, titlePoints, true, ink::kText);
  DrawText(painter, QRectF(page.left(), page.top(), page.width(), U(titlePoints * 1.1)),
           Qt::AlignRight | Qt::AlignBottom, subtitle, kSubtitleSize, false, ink::kMuted);
  const double below = page.top() + U(blockPoints);
  painter.setPen(QPen(ink::kRule, U(kRuleLine)));
  painter.drawLine(QPointF(page.left(), below - U(kRuleLine)),
                   QPointF(page.right(), below - U(kRuleLine)));
  return QRectF(page.left(), below, page.width(), page.bottom() - below);
}

double FooterHeight(QPainter& painter, const QStringList& notes, double width) {
  double height = 0;
  for (const QString& note : notes) {
    height += WrappedHeight(painter, note, width, kNoteSize, false) + U(kNoteGap);
  }
  return height;
}

void DrawFooter(QPainter& painter, const QStringList& notes, const QRectF& box) {
  double y = box.top();
  for (const QString& note : notes) {
    const double height = WrappedHeight(painter, note, box.width(), kNoteSize, false);
    DrawText(painter, QRectF(box.left(), y, box.width(), height), kLeftWrapped, note, kNoteSize,
             false, ink::kMuted);
    y += height + U(kNoteGap);
  }
}

void DrawMoon(QPainter& painter, QPointF centre, double radius, const quelin::DiscFigures& disc,
              bool inkSaving) {
  painter.save();
  if (inkSaving) {
    // The dark part's edge only, inside the disc so that the Moon is no
    // larger than its dark form; the lit part covers it where it lies.
    const double width = radius * kOutlineOfRadius;
    painter.setPen(QPen(ink::kDarkMoon, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius - width / 2, radius - width / 2);
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink::kDarkMoon);
    painter.drawEllipse(centre, radius, radius);
  }
  painter.setPen(Qt::NoPen);
  const double litFraction = std::clamp(disc.litFraction, 0.0, 1.0);
  if (litFraction > 0) {
    // Up the page is 0 degrees, the left 90: the limb's direction (-sin, -cos)
    // with y down, as an angle from +x.
    const double angle = disc.brightLimbFromTop / kDegrees;
    const double direction = std::atan2(-std::cos(angle), -std::sin(angle)) * kDegrees;
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(direction);
    painter.setBrush(ink::kLitMoon);
    painter.drawPath(turn.map(LitPart(radius, litFraction)));
  }
  painter.restore();
}

double EclipseRingReach(double radius) {
  return radius * (kRingGapOfRadius + kRingWidthOfRadius);
}

void DrawEclipseRing(QPainter& painter, QPointF centre, double radius) {
  painter.save();
  const double width = radius * kRingWidthOfRadius;
  const double ring = radius * (1 + kRingGapOfRadius) + width / 2;
  painter.setPen(QPen(ink::kEclipse, width));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, ring, ring);
  painter.restore();
}

void DrawNightBar(QPainter& painter, const quelin::NightBar& bar, const QRectF& box) {
  const auto part = [&](const quelin::NightBar::Part& p) {
    return QRectF(box.left() + box.width() * p.first, box.top(), box.width() * (p.second - p.first),
                  box.height());
  };
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink::kNightLight);
  painter.drawRect(box);
  painter.setBrush(ink::kNightMoonlit);
  for (const quelin::NightBar::Part& dark : bar.dark) painter.drawRect(part(dark));
  painter.setBrush(ink::kNightMoonless);
  for (const quelin::NightBar::Part& moonless : bar.moonless) painter.drawRect(part(moonless));
  if (bar.midnight) {
    const double x = box.left() + box.width() * *bar.midnight;
    painter.setPen(QPen(ink::kText, U(kMidnightTickLine)));
    painter.drawLine(QPointF(x, box.top() - U(kMidnightTickOut)),
                     QPointF(x, box.bottom() + U(kMidnightTickOut)));
  }
  painter.restore();
}

}  // namespace calendar
