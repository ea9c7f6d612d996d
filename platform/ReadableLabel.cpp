#include "ReadableLabel.h"

#include <QAccessibleWidget>

#include "ReaderText.h"

namespace platform {
namespace {

// Qt's own label offers a reader its name only; this one offers its text too,
// read only, without a caret or a selection.
class ReadableLabelAccessible final : public QAccessibleWidget, public ReaderText {
 public:
  explicit ReadableLabelAccessible(ReadableLabel* label)
      : QAccessibleWidget(label, label->AccessibleRole()) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && Label()->accessibleName().isEmpty()) return Label()->text();
    return QAccessibleWidget::text(kind);
  }

  // Text interface.
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}

 protected:
  QString ReaderString() const override { return Label()->text(); }

 private:
  const ReadableLabel* Label() const { return static_cast<const ReadableLabel*>(widget()); }
};

QAccessibleInterface* ReadableLabelInterface(const QString&, QObject* object) {
  if (auto* label = qobject_cast<ReadableLabel*>(object)) return new ReadableLabelAccessible(label);
  return nullptr;
}

}  // namespace

ReadableLabel::ReadableLabel(QWidget* parent, QAccessible::Role role)
    : QLabel(parent), role_(role) {
  QAccessible::installFactory(ReadableLabelInterface);  // once: Qt keeps each factory once
  setTextFormat(Qt::PlainText);
}

void ReadableLabel::ShowText(const QString& text) {
  const QString before = this->text();
  if (text == before) return;
  setText(text);
  // Qt tells of a new name only for a label without one of its own.
  QAccessibleTextUpdateEvent update(this, 0, before, text);
  QAccessible::updateAccessibility(&update);
  if (!accessibleName().isEmpty()) return;
  QAccessibleEvent renamed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
}

}  // namespace platform
