// The QApplication that both programs run: the font configuration read beside
// the connection to the display, the desktop's proportional font, and the
// menu bar's overflow icon read only once it is needed.
#pragma once

#include <QApplication>

#include "FontConfigPreload.h"

namespace platform {

// FontConfigPreload comes first so that its thread starts before
// QApplication connects to the display.
class DesktopApplication final : private FontConfigPreload, public QApplication {
 public:
  DesktopApplication(int& argc, char** argv);
};

}  // namespace platform
