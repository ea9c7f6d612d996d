// The QApplication that both programs run: the desktop's proportional font,
// and the menu bar's overflow icon read only once it is needed.
#pragma once

#include <QApplication>

namespace platform {

class DesktopApplication final : public QApplication {
 public:
  DesktopApplication(int& argc, char** argv);
};

}  // namespace platform
