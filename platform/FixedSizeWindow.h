// A window of fixed size: its border does not resize it, and its hints tell
// the window manager that it cannot be maximised either, so no manager draws
// a maximise button that would do nothing.
#pragma once

#include <QLayout>
#include <QWidget>

namespace platform {

inline void KeepFixedSize(QWidget& window) {
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  window.setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

}  // namespace platform
