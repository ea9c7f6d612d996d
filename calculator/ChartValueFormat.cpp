#include "ChartValueFormat.h"

#include <cmath>

namespace quelin4 {

QString FormatChartValue(const QString& picture, double value) {
  const qsizetype point = picture.indexOf(u'.');
  const QStringView whole = QStringView(picture).left(point < 0 ? picture.size() : point);
  const QStringView fraction = point < 0 ? QStringView() : QStringView(picture).mid(point + 1);

  const int decimals = static_cast<int>(fraction.count(u'0') + fraction.count(u'#'));
  const int minimumDecimals = static_cast<int>(fraction.count(u'0'));
  const int minimumDigits = static_cast<int>(whole.count(u'0'));

  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(std::fabs(value) * scale) / scale;  // half away from zero
  QString text = QString::number(rounded, 'f', decimals);
  for (int dropped = decimals; dropped > minimumDecimals && text.endsWith(u'0'); --dropped) {
    text.chop(1);
  }
  if (text.endsWith(u'.')) text.chop(1);
  const qsizetype shownPoint = text.indexOf(u'.');
  const qsizetype integerDigits = shownPoint < 0 ? text.size() : shownPoint;
  if (integerDigits < minimumDigits) text.prepend(QString(minimumDigits - integerDigits, u'0'));
  if (minimumDigits == 0 && text.startsWith(u'0') && decimals > 0) text.remove(0, 1);
  if (value < 0 && rounded != 0) text.prepend(u'-');
  return text;
}

}  // namespace quelin4
