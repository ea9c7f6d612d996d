#include "DesktopApplication.h"

#include "DesktopFont.h"
#include "OverflowIconStyle.h"

namespace platform {

DesktopApplication::DesktopApplication(int& argc, char** argv)
    : FontConfigPreload(), QApplication(argc, argv) {
  Finish();
  UseProportionalApplicationFont();
  DeferOverflowIcons();
}

}  // namespace platform
