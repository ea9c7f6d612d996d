// QUELIN4's start-up as main.cpp does it, ending at the first paint.
#include "FirstPaint.h"
#include "Pictures.h"
#include "QtMessageBoxes.h"
#include "TForm1.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::QtMessageBoxes boxes;
  TForm1 Form1(boxes);
  boxes.SetOwner(&Form1);
  application.setWindowIcon(QIcon(pictures::LoadBitmap(pictures::kEmblem)));
  return ShowUntilFirstPaint(Form1);
}
