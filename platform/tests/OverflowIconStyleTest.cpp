#include <gtest/gtest.h>
#include <QApplication>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <memory>

#include "OverflowIconStyle.h"

namespace platform {
namespace {

constexpr int kIconPixels = 16;
constexpr qreal kHighDensity = 2;

QImage Drawn(const QIcon& icon, qreal scale = 1) {
  return icon.pixmap(QSize(kIconPixels, kIconPixels), scale).toImage();
}

// What the deferred icon shows, at either density and in any state, is the
// base style's own icon; every other icon is the base style's at once.
TEST(OverflowIconStyle, ShowsTheBaseStylesIconsOnceAsked) {
  const auto style = std::make_unique<OverflowIconStyle>(QStyleFactory::create("Fusion"));
  QStyle& base = *style->baseStyle();
  for (const auto icon :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
        QStyle::SP_MessageBoxInformation, QStyle::SP_DialogOkButton}) {
    SCOPED_TRACE(icon);
    const QIcon shown = style->standardIcon(icon, nullptr, nullptr);
    const QIcon real = base.standardIcon(icon);
    ASSERT_FALSE(real.isNull());
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(shown.availableSizes(), real.availableSizes());
    EXPECT_EQ(shown.actualSize(QSize(kIconPixels, kIconPixels)),
              real.actualSize(QSize(kIconPixels, kIconPixels)));
    EXPECT_EQ(Drawn(shown), Drawn(real));
    EXPECT_EQ(Drawn(shown, kHighDensity), Drawn(real, kHighDensity));
    EXPECT_EQ(Drawn(QIcon(shown)), Drawn(real));  // a copy shares it
  }
}

// Over the application's style: the style chosen stays the one drawing, and a
// menu bar built afterwards has its overflow button's icon.
TEST(OverflowIconStyle, WrapsTheApplicationsStyle) {
  const QString before = QApplication::style()->name();
  QApplication::setStyle(QStringLiteral("Windows"));
  DeferOverflowIcons();
  const auto* deferring = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(deferring, nullptr);
  EXPECT_EQ(deferring->baseStyle()->name(), QStringLiteral("windows"));

  QMenuBar bar;
  const auto* overflow = bar.findChild<QToolButton*>();
  ASSERT_NE(overflow, nullptr);
  EXPECT_EQ(
      Drawn(overflow->icon()),
      Drawn(deferring->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));
  QApplication::setStyle(before);
}

}  // namespace
}  // namespace platform
