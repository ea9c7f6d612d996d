#include "DesktopApplication.h"

#include "DesktopFont.h"
#include "OverflowIconStyle.h"

namespace platform {

DesktopApplication::DesktopApplication(int& argc, char** argv) : QApplication(argc, argv) {
  UseProportionalApplicationFont();
  DeferOverflowIcons();
}

}  // namespace platform
