#include "FramePlacement.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace quelin4 {

FramePlacement::FramePlacement(QWidget& window, QPoint frameTopLeft)
    : QObject(&window), window_(window), frameTopLeft_(frameTopLeft) {
  window_.move(frameTopLeft_);
  window_.winId();  // the native window, so that its exposure can be watched
  window_.windowHandle()->installEventFilter(this);
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose) {
    QWindow* window = window_.windowHandle();
    if (watched == window && window->isExposed()) {
      window->removeEventFilter(this);
      if (window->framePosition() != frameTopLeft_) {
        QMetaObject::invokeMethod(
            this, [this] { window_.move(frameTopLeft_); }, Qt::QueuedConnection);
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quelin4
