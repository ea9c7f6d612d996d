#include "OverflowIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace platform {

namespace {

bool IsOverflowIcon(QStyle::StandardPixmap icon) {
  return icon == QStyle::SP_ToolBarHorizontalExtensionButton ||
         icon == QStyle::SP_ToolBarVerticalExtensionButton;
}

// Stands for the base style's icon, which it asks for the first time the
// icon is drawn, measured or listed.
class DeferredIconEngine final : public QIconEngine {
 public:
  DeferredIconEngine(QStyle* base, QStyle::StandardPixmap icon) : base_(base), icon_(icon) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Real().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Real().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Real().availableSizes(mode, state);
  }
  // Asked by buttons laying themselves out: the style has this icon.
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Real() {
    if (!loaded_) {
      loaded_ = true;
      if (base_) real_ = base_->standardIcon(icon_);
    }
    return real_;
  }

  QPointer<QStyle> base_;
  QStyle::StandardPixmap icon_;
  bool loaded_ = false;
  QIcon real_;
};

}  // namespace

OverflowIconStyle::OverflowIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon OverflowIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
  if (IsOverflowIcon(icon)) return QIcon(new DeferredIconEngine(baseStyle(), icon));
  return QProxyStyle::standardIcon(icon, option, widget);
}

void DeferOverflowIcons() {
  QApplication::setStyle(new OverflowIconStyle(QApplication::style()));
}

}  // namespace platform
