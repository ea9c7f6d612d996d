// Forms lay their controls out as stored: absolute places and sizes in
// pixels within the client area.
#pragma once

#include <QWidget>

namespace platform {

template <typename Widget>
Widget* Place(Widget* widget, int left, int top, int width, int height) {
  widget->setGeometry(left, top, width, height);
  return widget;
}

template <typename Widget>
Widget* Place(Widget* widget, const QRect& place) {
  widget->setGeometry(place);
  return widget;
}

}  // namespace platform
