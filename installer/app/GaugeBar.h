// The progress gauge: a bar in the fore colour on the back colour with the
// percentage in the middle. Where the text stands on the bar it is drawn in
// the back colour, elsewhere in the fore colour, so it reads on both.
#pragma once

#include <QColor>
#include <QProgressBar>

namespace install {

class GaugeBar final : public QProgressBar {
  Q_OBJECT

 public:
  GaugeBar(QColor backColor, QColor foreColor, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor backColor_;
  QColor foreColor_;
};

}  // namespace install
