/*
 * Paints the whole progress bar itself: a one-pixel border, the filled part, the rest, and the
 * percentage across both. The base class still keeps the range and value and makes the text.
 */
#include "GaugeBar.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace install {

namespace {

constexpr int kBorderPixels = 1;
const QColor kBorderColor(Qt::gray);

}  // namespace

GaugeBar::GaugeBar(QColor backColor, QColor foreColor, QWidget* parent)
    : QProgressBar(parent), backColor_(backColor), foreColor_(foreColor) {
  setTextVisible(true);
  setFormat(QStringLiteral("%p%"));
  setAlignment(Qt::AlignCenter);
}

void GaugeBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(kBorderColor);
  // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the -1.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  const QRect inner = rect().adjusted(kBorderPixels, kBorderPixels, -kBorderPixels, -kBorderPixels);
  const qint64 span = static_cast<qint64>(maximum()) - minimum();
  // A reset bar has a value below its minimum, so the distance is held within 0 and span.
  const qint64 done = std::clamp<qint64>(static_cast<qint64>(value()) - minimum(), 0, span);
  // In a gauge 361 pixels wide, inner is 359; at 50 of 0 to 100 the bar gets 359 * 50 / 100 = 179
  // pixels and the ground 180. An empty range gives no bar rather than a division by zero.
  const int barWidth = span > 0 ? static_cast<int>(inner.width() * done / span) : 0;
  const QRect bar(inner.left(), inner.top(), barWidth, inner.height());
  const QRect ground(inner.left() + barWidth, inner.top(), inner.width() - barWidth,
                     inner.height());
  painter.fillRect(bar, foreColor_);
  painter.fillRect(ground, backColor_);
  if (!isTextVisible() || value() < minimum()) return;

  const QString percentage = text();
  painter.setFont(font());
  for (const auto& [area, textColor] :
       {std::pair{bar, backColor_}, std::pair{ground, foreColor_}}) {
    if (area.isEmpty()) continue;
    // The text is laid out in inner both times and only the clip differs, so the two halves of a
    // digit meet exactly at the bar's edge.
    painter.setClipRect(area);
    painter.setPen(textColor);
    painter.drawText(inner, Qt::AlignCenter, percentage);
  }
}

}  // namespace install
