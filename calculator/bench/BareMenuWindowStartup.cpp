// The least a window like QUELIN4's costs: a main window of its client size
// with a menu bar and one line of text, so fonts and menu are set up.
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "FirstPaint.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  auto* client = new QWidget(&window);
  client->setFixedSize(622, 366);
  window.setCentralWidget(client);
  new QLabel(QStringLiteral("year"), client);
  window.menuBar()->addMenu(QStringLiteral("File"));
  return ShowUntilFirstPaint(window);
}
