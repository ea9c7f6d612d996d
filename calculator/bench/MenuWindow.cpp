// The yardstick of QUELIN4's first paint (YardstickWindow.h).
#include "YardstickWindow.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  BuildMenuWindow(window, *new QWidget(&window));
  return ShowWindow(window);
}
