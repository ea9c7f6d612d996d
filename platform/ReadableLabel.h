// A label that a screen reader reads in full: its accessible name says what
// it is (the name given, else its text), its text is there to read as text,
// and each change of the text is told to the reader.
#pragma once

#include <QAccessible>
#include <QLabel>

namespace platform {

class ReadableLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ReadableLabel(QWidget* parent, QAccessible::Role role = QAccessible::StaticText);

  // Shows `text` and tells a screen reader what changed.
  void ShowText(const QString& text);

  QAccessible::Role AccessibleRole() const { return role_; }

 private:
  QAccessible::Role role_;
};

}  // namespace platform
