// An empty Qt Widgets window of QUELIN4's client size: what Qt alone costs.
#include "Quelin4Layout.h"
#include "YardstickWindow.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(quelin4::layout::kClient);
  return ShowWindow(window);
}
