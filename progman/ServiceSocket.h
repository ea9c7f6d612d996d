// Where a program-group service listens: one place for the rule, so the
// service and its clients always meet at the same socket.
#pragma once

#include <QDir>
#include <QString>

#include "PrivateRuntimeDir.h"

namespace progman {

struct ServiceSocketPlace {
  QString path;   // the socket's path, when the private directory is usable
  QString error;  // why there is none otherwise
};

// <the user's private runtime directory>/<service>.
inline ServiceSocketPlace ServiceSocketPath(const QString& service) {
  const RuntimeDirResult dir = PrivateRuntimeDirectory();
  if (!dir.ok()) return {{}, QString::fromStdString(dir.error)};
  return {QDir(QString::fromStdString(dir.path)).filePath(service), {}};
}

}  // namespace progman
