#include "LineEditReader.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>

#include "ReaderText.h"

namespace platform {
namespace {

class LineEditAccessible final : public QAccessibleWidget,
                                 public ReaderText,
                                 public QAccessibleEditableTextInterface {
 public:
  explicit LineEditAccessible(QLineEdit* edit)
      : QAccessibleWidget(edit, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (Edit()->isReadOnly()) {
      state.readOnly = true;
    } else {
      state.editable = true;
    }
    state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return ReaderString();
    QString told = QAccessibleWidget::text(kind);
    if (told.isEmpty() && kind == QAccessible::Description) told = Edit()->placeholderText();
    return told;
  }
  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind != QAccessible::Value) {
      QAccessibleWidget::setText(kind, text);
      return;
    }
    replaceText(0, characterCount(), text);
  }

  // Text interface: one selection at most, the caret, and where each
  // character is drawn.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = Edit()->cursorPosition();
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Edit()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0) return;
    const int start = Clamped(startOffset);
    Edit()->setSelection(start, Clamped(endOffset) - start);
  }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(Clamped(position)); }
  QRect characterRect(int offset) const override {
    const QString shown = Edit()->displayText();
    if (offset < 0 || offset >= shown.size()) return {};
    // Measured from the caret, which Qt places where the text is scrolled to.
    const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics = Edit()->fontMetrics();
    const int caretAdvance = metrics.horizontalAdvance(shown.left(Edit()->cursorPosition()));
    const int left = caret.x() + metrics.horizontalAdvance(shown.left(offset)) - caretAdvance;
    const QRect drawn(left, caret.y(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                      caret.height());
    return drawn.translated(Edit()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint inside = Edit()->mapFromGlobal(point);
    if (!Edit()->rect().contains(inside)) return -1;
    return Edit()->cursorPositionAt(inside);
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    Edit()->setCursorPosition(Clamped(endIndex));
    Edit()->setCursorPosition(Clamped(startIndex));
  }

  // Editable text interface: what a reader writes goes in as typed text
  // does, through the field's own length limit and validator.
  void deleteText(int startOffset, int endOffset) override {
    replaceText(startOffset, endOffset, {});
  }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (Edit()->isReadOnly()) return;
    const int start = Clamped(startOffset);
    const int end = std::max(start, Clamped(endOffset));
    if (end > start) {
      Edit()->setSelection(start, end - start);
    } else {
      Edit()->deselect();
      Edit()->setCursorPosition(start);
    }
    if (text.isEmpty()) {
      if (end > start) Edit()->del();
    } else {
      Edit()->insert(text);  // over the selection
    }
  }

 protected:
  // What the field shows: a password's text is never told.
  QString ReaderString() const override {
    return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : Edit()->displayText();
  }

 private:
  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
  int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

QAccessibleInterface* LineEditInterface(const QString&, QObject* object) {
  if (auto* edit = qobject_cast<QLineEdit*>(object)) return new LineEditAccessible(edit);
  return nullptr;
}

}  // namespace

void InstallLineEditReader() {
  QAccessible::installFactory(LineEditInterface);  // Qt keeps each factory once
}

}  // namespace platform
