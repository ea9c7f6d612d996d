#include "PictureControl.h"

#include <QPainter>
#include <QSvgRenderer>

#include "Pictures.h"

namespace quelin4 {

PictureControl::PictureControl(QString resource, Fit fit, QWidget* parent)
    : QWidget(parent), resource_(std::move(resource)), fit_(fit) {}

QPixmap PictureControl::Rendered() {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size() * ratio;
  if (!rendered_.isNull() && rendered_.size() == pixels) return rendered_;

  QPixmap canvas(pixels);
  canvas.setDevicePixelRatio(ratio);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  if (pictures::IsVectorDrawing(resource_)) {
    QSvgRenderer drawing(resource_);
    if (!drawing.isValid()) return {};
    const QRectF target =
        fit_ == Fit::Stretch ? QRectF(rect()) : QRectF({0, 0}, drawing.defaultSize());
    drawing.render(&painter, target);  // ignores the aspect ratio: stretched
  } else {
    const QPixmap bitmap = pictures::LoadBitmap(resource_);
    if (bitmap.isNull()) return {};
    if (fit_ == Fit::Stretch) {
      painter.drawPixmap(rect(), bitmap);
    } else {
      painter.drawPixmap(0, 0, bitmap);
    }
  }
  painter.end();
  rendered_ = canvas;
  return rendered_;
}

void PictureControl::paintEvent(QPaintEvent*) {
  const QPixmap picture = Rendered();
  if (picture.isNull()) return;
  QPainter(this).drawPixmap(0, 0, picture);
}

}  // namespace quelin4
