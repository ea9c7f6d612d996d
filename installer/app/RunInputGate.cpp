/*
 * Drops user input for one window by filtering the events of the whole application for as long as
 * the object lives. The filter asks two things of an event, whether its type is user input and
 * whether its target belongs to the window, and lets it pass unless both hold. The application
 * object must exist before the gate, and the window must outlive it.
 */
#include "RunInputGate.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace install {

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:  // the title bar's close button
      return true;
    default:
      return false;
  }
}

}  // namespace

RunInputGate::RunInputGate(QWidget& window) : window_(window) {
  QCoreApplication::instance()->installEventFilter(this);
}

RunInputGate::~RunInputGate() {
  // The filter is still installed here, since QObject's destructor removes it only after this
  // body; queued input therefore still meets eventFilter. Without this call it would reach the
  // window after the run.
  QCoreApplication::processEvents();
}

bool RunInputGate::BelongsToWindow(QObject* target) const {
  if (target->isWidgetType()) return static_cast<QWidget*>(target)->window() == &window_;
  // Input from the window system arrives at the native window before any widget, so that object is
  // matched too. Before it is created the handle is null and matches no target.
  if (target->isWindowType()) return target == window_.windowHandle();
  // A shortcut event can go to the QAction itself, which is neither widget nor window; it is
  // matched through the widgets it was added to.
  if (const auto* action = qobject_cast<QAction*>(target)) {
    for (QObject* user : action->associatedObjects()) {
      if (user->isWidgetType() && static_cast<QWidget*>(user)->window() == &window_) return true;
    }
  }
  return false;
}

bool RunInputGate::eventFilter(QObject* target, QEvent* event) {
  if (!IsUserInput(event->type()) || !BelongsToWindow(target)) return false;
  // Taken as the focus widget's own key, so no shortcut acts on it either.
  if (event->type() == QEvent::ShortcutOverride) event->accept();
  return true;
}

}  // namespace install
