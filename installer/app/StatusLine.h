// The installer's status line: its text centred in one line; a text too long
// for the line is cut in its middle, so that both the file's name at its end
// and what became of the file stay readable. The whole text is the tooltip and
// what a screen reader reads.
#pragma once

#include "ReadableLabel.h"

namespace install {

class StatusLine final : public platform::ReadableLabel {
  Q_OBJECT

 public:
  explicit StatusLine(QWidget* parent);

  void ShowStatus(const QString& text);
  // The text as the line shows it.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextArea() const;
};

}  // namespace install
