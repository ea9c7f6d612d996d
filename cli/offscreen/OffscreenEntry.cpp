#include "OffscreenEntry.h"

#include <QGuiApplication>

#include "RuntimeNoticeFilter.h"

namespace quelin {

int RunOffscreen(int argc, char** argv, FormRunner run) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const platform::RuntimeNoticeFilter quietRuntime;
  // Qt reads no argument of ours: it is given the program's name alone.
  int qtArgumentCount = 1;
  QGuiApplication application(qtArgumentCount, argv);
  return RunMain(argc, argv, run);
}

}  // namespace quelin
