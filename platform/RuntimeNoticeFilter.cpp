#include "RuntimeNoticeFilter.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace platform {
namespace {

constexpr QLatin1String kRuntimeNotice("QStandardPaths: XDG_RUNTIME_DIR not set");

// Qt's message handler is one for the process, and so is the one it replaced.
QtMessageHandler replacedHandler = nullptr;

void PassQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(kRuntimeNotice)) return;
  if (replacedHandler != nullptr) {
    replacedHandler(type, context, message);
    return;
  }
  std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}

}  // namespace

RuntimeNoticeFilter::RuntimeNoticeFilter() {
  const QtMessageHandler previous = qInstallMessageHandler(PassQtMessage);
  if (previous != PassQtMessage) replacedHandler = previous;
}

}  // namespace platform
