// QUELIN4's start-up as main.cpp does it, ending at the first paint.
#include <QApplication>

#include "FirstPaint.h"
#include "Quelin4Program.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  quelin4::Quelin4Program program;
  return ShowUntilFirstPaint(program.Form());
}
