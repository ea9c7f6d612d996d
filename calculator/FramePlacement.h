// Puts a top-level window's frame, title bar included, at a stored place.
// Before a window is mapped its frame is unknown and X11 window managers
// then place the client area there instead; so the place is applied again
// at the first exposure, once the frame is known.
#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace quelin4 {

class FramePlacement final : public QObject {
 public:
  // `window` must be a top-level widget; the placement is its child.
  FramePlacement(QWidget& window, QPoint frameTopLeft);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  QPoint frameTopLeft_;
};

}  // namespace quelin4
