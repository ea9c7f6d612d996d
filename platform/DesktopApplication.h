// The QApplication that both programs run: the font configuration read beside
// the connection to the display, the desktop's proportional font, and the
// menu bar's overflow icon read only once it is needed.
#pragma once

#include <QApplication>

#include "FontConfigPreload.h"
#include "RuntimeNoticeFilter.h"

namespace platform {

// FontConfigPreload comes first so that its thread starts before
// QApplication connects to the display, and the notice filter before
// QApplication, whose connection is what gives the notice.
class DesktopApplication final : private FontConfigPreload,
                                 private RuntimeNoticeFilter,
                                 public QApplication {
 public:
  DesktopApplication(int& argc, char** argv);
};

}  // namespace platform
