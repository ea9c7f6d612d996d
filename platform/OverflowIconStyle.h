// A menu bar asks the style for the icon of its overflow button as soon as it
// is built, and reading that icon from Qt's resources makes Qt load every
// image-format plugin it has (the SVG module with them) to learn which one
// reads it: a good part of a window's start, for a button that shows only when
// the menus do not fit in the bar. This style hands out an icon that asks the
// real style only when it is drawn or measured.
#pragma once

#include <QProxyStyle>

namespace platform {

class OverflowIconStyle final : public QProxyStyle {
 public:
  // Takes `base` over, as QProxyStyle does.
  explicit OverflowIconStyle(QStyle* base);

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override;
};

// Puts an OverflowIconStyle over the application's style (the one the desktop,
// -style or QT_STYLE_OVERRIDE chose); call once the application exists,
// before any window is built.
void DeferOverflowIcons();

}  // namespace platform
