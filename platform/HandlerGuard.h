// Every handler body runs inside RunHandler: an error raised by the file
// system or the run-time library ends the handler and is shown in the
// standard error box; nothing escapes into Qt's event loop.
#pragma once

#include <exception>
#include <utility>

#include "MessageBoxes.h"

namespace platform {

template <typename Body>
void RunHandler(MessageBoxes& boxes, const QString& applicationTitle, Body&& body) {
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& error) {
    boxes.Error(applicationTitle, QString::fromUtf8(error.what()));
  }
}

}  // namespace platform
