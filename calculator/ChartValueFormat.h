// The chart's number pictures such as "##0" or "0.0#": '0' is a digit always
// written, '#' one written only when needed, a point starts the decimals.
#pragma once

#include <QString>

namespace quelin4 {

// Rounds half away from zero to the picture's decimals; the integer part gets
// at least as many digits as the picture has zeros before the point.
QString FormatChartValue(const QString& picture, double value);

}  // namespace quelin4
