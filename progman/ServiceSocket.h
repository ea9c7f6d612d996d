// Where a program-group service listens: one place for the rule, so the
// service and its clients always meet at the same socket.
#pragma once

#include <QDir>
#include <QString>

namespace progman {

// $XDG_RUNTIME_DIR/<service>, or the temporary directory when the variable is unset.
inline QString ServiceSocketPath(const QString& service) {
  QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (dir.isEmpty()) dir = QDir::tempPath();
  return QDir(dir).filePath(service);
}

}  // namespace progman
