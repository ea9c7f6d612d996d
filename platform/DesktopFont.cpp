#include "DesktopFont.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>

namespace platform {

void UseProportionalApplicationFont() {
  QFont font = QApplication::font();
  if (!QFontInfo(font).fixedPitch()) return;
  font.setFamily(QString::fromLatin1(kFallbackSansFamily));
  font.setStyleHint(QFont::SansSerif);
  QApplication::setFont(font);
}

}  // namespace platform
