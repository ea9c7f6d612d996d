#include "RunPainter.h"

#include <QCoreApplication>

namespace installer {

void RunPainter::PaintNow() {
  // User input stays queued here; the run's input gate drops it.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (window_.isVisible()) window_.repaint();
  lastPaint_ = Clock::now();
}

}  // namespace installer
