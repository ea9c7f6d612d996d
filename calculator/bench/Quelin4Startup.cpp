// QUELIN4's start-up as main.cpp does it, ending at the first paint.
#include <QApplication>

#include "DesktopFont.h"
#include "FirstPaint.h"
#include "Quelin4Program.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::UseProportionalApplicationFont();
  quelin4::Quelin4Program program;
  return ShowUntilFirstPaint(program.Form());
}
