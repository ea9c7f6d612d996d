#include <QApplication>
#include <QIcon>

#include "Pictures.h"
#include "QtMessageBoxes.h"
#include "TForm1.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::QtMessageBoxes boxes;
  TForm1 Form1(boxes);
  boxes.SetOwner(&Form1);
  // After the form, which brings the pictures in; the window keeps its globe.
  application.setWindowIcon(QIcon(pictures::LoadBitmap(pictures::kEmblem)));
  Form1.show();
  return application.exec();
}
