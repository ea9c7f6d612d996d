#include "OffscreenEntry.h"

#include <QGuiApplication>

#include <cstdio>

namespace quelin {

namespace {

// Qt's notices go to stderr as usual, but for the one a desktop session
// without XDG_RUNTIME_DIR draws from every Qt program: nothing here uses
// that folder, and a script should not read a warning into a good run.
void PassQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: "))) return;
  std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}

}  // namespace

int RunOffscreen(int argc, char** argv, FormRunner run) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(PassQtMessage);
  // Qt reads no argument of ours: it is given the program's name alone.
  int qtArgumentCount = 1;
  QGuiApplication application(qtArgumentCount, argv);
  return RunMain(argc, argv, run);
}

}  // namespace quelin
