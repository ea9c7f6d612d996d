#include "StatusLine.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace install {
namespace {

// Room kept between the text and the line's raised edge on either side.
constexpr int kTextPaddingPixels = 2;

// The text cut in its middle to fit `width`: the start of a path, an ellipsis,
// and the path's last part (the file's name) with all that follows it, whole.
// Where even that does not fit, the text is cut in its very middle.
QString CutBeforeFileName(const QString& text, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  const qsizetype nameStart = text.lastIndexOf(u'/');
  if (nameStart > 0) {
    const QString head = text.left(nameStart);
    const QString tail = text.mid(nameStart);
    // Pixels are not additive across the join (kerning): shrink until it fits.
    for (int room = width - metrics.horizontalAdvance(tail); room > 0;) {
      const QString cutHead = metrics.elidedText(head, Qt::ElideRight, room);
      if (cutHead.isEmpty()) break;
      const int over = metrics.horizontalAdvance(cutHead + tail) - width;
      if (over <= 0) return cutHead + tail;
      room -= std::max(over, 1);
    }
  }
  return metrics.elidedText(text, Qt::ElideMiddle, width);
}

}  // namespace

StatusLine::StatusLine(QWidget* parent) : platform::ReadableLabel(parent, QAccessible::StatusBar) {}

void StatusLine::ShowStatus(const QString& text) {
  ShowText(text);
  setToolTip(text);
}

QString StatusLine::ShownText() const {
  return CutBeforeFileName(text(), fontMetrics(), TextArea().width());
}

QRect StatusLine::TextArea() const {
  return contentsRect().adjusted(kTextPaddingPixels, 0, -kTextPaddingPixels, 0);
}

// QLabel would cut a long line at both ends.
void StatusLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  style()->drawItemText(&painter, TextArea(), static_cast<int>(alignment()), palette(), isEnabled(),
                        ShownText(), foregroundRole());
}

}  // namespace install
