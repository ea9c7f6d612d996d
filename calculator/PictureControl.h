// A picture in the window: a vector drawing or a bitmap from the resources,
// either stretched to the control or drawn at its own size from the top-left
// corner. Loaded when first painted, so hidden slots cost nothing at start-up.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace quelin4 {

class PictureControl final : public QWidget {
 public:
  enum class Fit { Stretch, NaturalSize };

  PictureControl(QString resource, Fit fit, QWidget* parent);

  const QString& Resource() const { return resource_; }
  Fit FitMode() const { return fit_; }
  // The picture as drawn in the control (transparent where the picture
  // leaves its ground undrawn); a null pixmap when the resource is unreadable.
  QPixmap Rendered();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString resource_;
  Fit fit_;
  QPixmap rendered_;  // at the control's size and device pixel ratio
};

}  // namespace quelin4
