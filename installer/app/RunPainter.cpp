#include "RunPainter.h"

#include <QCoreApplication>

namespace install {

void RunPainter::PaintNow() {
  // User input stays queued here; the run's input gate drops it.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (window_.isVisible()) {
    // Repainting a main window itself leaves out its client area and menu
    // bar, so each part is repainted.
    for (QWidget* part : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (part->isVisible()) part->repaint();
    }
  }
  lastPaint_ = Clock::now();
}

}  // namespace install
