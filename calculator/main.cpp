#include <QApplication>

#include "Quelin4Program.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  Quelin4Program program;
  program.Form().show();
  return application.exec();
}
