#include "DesktopApplication.h"

#include "DesktopFont.h"
#include "OverflowIconStyle.h"

namespace platform {

DesktopApplication::DesktopApplication(int& argc, char** argv)
    : FontConfigPreload(), RuntimeNoticeFilter(), QApplication(argc, argv) {
  Finish();
  UseProportionalApplicationFont();
  DeferOverflowIcons();
}

}  // namespace platform
