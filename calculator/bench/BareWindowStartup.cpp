// The yardstick: an empty Qt Widgets window of QUELIN4's client size.
#include "FirstPaint.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(622, 366);
  return ShowUntilFirstPaint(window);
}
