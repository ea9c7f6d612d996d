// What QUELIN4 builds before its window is shown: the message boxes and the
// form they serve.
#pragma once

#include "QtMessageBoxes.h"
#include "TForm1.h"

namespace quelin4 {

class Quelin4Program {
 public:
  Quelin4Program();  // needs the QApplication

  TForm1& Form() { return Form1; }

 private:
  platform::QtMessageBoxes boxes_;
  TForm1 Form1{boxes_};
};

}  // namespace quelin4
