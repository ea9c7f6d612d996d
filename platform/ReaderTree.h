// What a screen reader meets in a window: the role it is told of a control
// where Qt's own does not fit (a picture as an image, a chart as a chart),
// and only what a person sees there: no frames drawn only for the eye, no
// hidden controls, no pictures that a picture over them hides.
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace platform {

// Call before the widget is shown, before a reader can have asked for it.
void SetReaderRole(QWidget& widget, QAccessible::Role role);

// `container` tells a reader of only the children a person sees: none marked
// as a decoration, none hidden, none beneath another shown picture of its
// stack. Call before its first child is created.
void TellOnlyWhatIsSeen(QWidget& container);

// A child of such a container drawn only for the eye (such as a bevel around
// other controls): a reader never meets it.
void MarkAsDecoration(QWidget& decoration);

// A child of such a container that is one of a stack of pictures in one
// place, named by `stack`: a person sees only the highest one shown, and so
// does a reader, always where the stack's lowest lies among the children.
void StackInOnePlace(QWidget& picture, const QString& stack);

}  // namespace platform
