#include "TAbMiniTrend.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ChartValueFormat.h"
#include "ReaderTree.h"

namespace quelin4 {

namespace {

constexpr int kBevelLine = 1;       // pixels of each frame line
constexpr int kScaleDivisions = 4;  // horizontal grid: 0, 1/4, ... of the range
constexpr int kColumnsPerGridLine = 30;
constexpr int kScaleTick = 3;
constexpr int kTimeLineHeight = 7;
constexpr int kGap = 3;
constexpr qreal kTraceWidth = 2;
constexpr int kGridLineWidth = 1;      // pixels
constexpr int kShortestTimeScale = 1;  // tenths of a second per column

const QColor kPlotGround{255, 255, 255};
const QColor kGridColor{200, 200, 200};
const QColor kBevelLight{255, 255, 255};
const QColor kBevelDark{128, 128, 128};

// Height of a horizontal division line of the plot, 0 at the bottom.
int DivisionY(const QRect& plot, int division) {
  return plot.bottom() - division * (plot.height() - 1) / kScaleDivisions;
}

QString ValueText(const TrendChannelSettings& channel, float value) {
  QString text = FormatChartValue(channel.ValueFormat, value);
  if (!channel.ValueUnit.isEmpty()) text += u' ' + channel.ValueUnit;
  return text;
}

}  // namespace

struct TAbMiniTrend::Layout {
  QRect inner;  // inside the outer frame
  QRect face;   // inside both frames
  QRect caption;
  QRect descriptions;
  QRect plot;
  QRect timeLine;
};

// One weight for every text of the chart: a bold face would be one more font
// file to read at start-up.
QFont TAbMiniTrend::TextFont(QFont base, int pixels) {
  base.setPixelSize(pixels);
  base.setUnderline(false);
  return base;
}

TAbMiniTrend::TAbMiniTrend(QWidget* parent) : QWidget(parent) {
  platform::SetReaderRole(*this, QAccessible::Chart);
}

void TAbMiniTrend::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}
void TAbMiniTrend::SetCaptionFont(const QFont& font) {
  captionFont_ = font;
  update();
}
void TAbMiniTrend::SetBevelInner(const TrendBevel& bevel) {
  bevelInner_ = bevel;
  update();
}
void TAbMiniTrend::SetBevelOuter(const TrendBevel& bevel) {
  bevelOuter_ = bevel;
  update();
}
void TAbMiniTrend::SetSignalSettingsCh1(const TrendChannelSettings& settings) {
  ch1_ = settings;
  update();
  TellReaders();
}
void TAbMiniTrend::SetSignalSettingsCh2(const TrendChannelSettings& settings) {
  ch2_ = settings;
  update();
  TellReaders();
}
void TAbMiniTrend::SetTimeScale(int timeScale) {
  timeScale_ = std::max(kShortestTimeScale, timeScale);
}
void TAbMiniTrend::SetOptions(unsigned options) {
  options_ = options;
  update();
}
void TAbMiniTrend::SetReadingUnit(const TrendReadingUnit& unit) {
  readingUnit_ = unit;
  TellReaders();
}
// Nothing to repaint: a new current value is drawn only when the time axis
// steps, so a chart whose flash timer is off keeps what it shows.
void TAbMiniTrend::SetValueCh1(float value) {
  valueCh1_ = value;
  OpenReading();
}
void TAbMiniTrend::SetValueCh2(float value) {
  valueCh2_ = value;
  OpenReading();
}
void TAbMiniTrend::OpenReading() {
  if (readingOpen_) return;
  readingOpen_ = true;
  ++readings_;
}

void TAbMiniTrend::Advance() {
  samples_.Record({valueCh1_, valueCh2_, readings_});
  readingOpen_ = false;
  update();
  TellReaders();
}

QString TAbMiniTrend::ReaderDescription() const {
  const TrendSample shown = samples_.Size() > 0 ? samples_.Newest() : TrendSample{};
  const QString values = ch1_.Name1 + u' ' + ValueText(ch1_, shown.ch1) + QStringLiteral(", ") +
                         ch2_.Name1 + u' ' + ValueText(ch2_, shown.ch2);
  // Before the first step there is nothing to count, and the plot's width,
  // which needs the fonts measured, would hold up the window's first paint.
  if (samples_.Size() == 0) return values + QStringLiteral(", nothing recorded yet");
  // The traces cover one step a column, as far as the plot is wide; the
  // readings among those steps, each once (a reading spans adjacent steps).
  const std::size_t columns = std::min(
      samples_.Size(), static_cast<std::size_t>(std::max(ComputeLayout().plot.width(), 1)));
  std::uint64_t readings = 0;
  std::uint64_t previous = 0;
  for (std::size_t i = samples_.Size() - columns; i < samples_.Size(); ++i) {
    const std::uint64_t reading = samples_.At(i).reading;
    if (reading != 0 && reading != previous) ++readings;
    previous = reading;
  }
  if (readings == 0) return values + QStringLiteral(", nothing recorded yet");
  return values + QStringLiteral(", ") + QString::number(readings) + u' ' +
         (readings == 1 ? readingUnit_.singular : readingUnit_.plural) + QStringLiteral(" shown");
}

// Qt tells a reader of the new description when it differs.
void TAbMiniTrend::TellReaders() {
  setAccessibleDescription(ReaderDescription());
}

TAbMiniTrend::Layout TAbMiniTrend::ComputeLayout() const {
  Layout layout;
  const QRect area = rect();
  const int outerInset = Has(opBevelOuter) ? kBevelLine + bevelOuter_.spacing : 0;
  const int innerInset = Has(opBevelInner) ? kBevelLine + bevelInner_.spacing : 0;
  layout.inner = area.adjusted(outerInset, outerInset, -outerInset, -outerInset);
  layout.face = layout.inner.adjusted(innerInset, innerInset, -innerInset, -innerInset);

  int top = layout.face.top();
  if (Has(opCaption)) {
    const int height = QFontMetrics(captionFont_).height();
    layout.caption = QRect(layout.face.left(), top, layout.face.width(), height);
    top += height;
  }
  if (Has(opSignDescCh1) || Has(opSignDescCh2)) {
    const int height = std::max(2 * QFontMetrics(TextFont(font(), kNamePixels)).height(),
                                QFontMetrics(TextFont(font(), kValuePixels)).height());
    layout.descriptions =
        QRect(layout.face.left() + kGap, top, layout.face.width() - 2 * kGap, height);
    top += height + kGap;
  }

  const QFontMetrics scale(TextFont(font(), kScalePixels));
  const auto scaleWidth = [&](const TrendChannelSettings& channel) {
    return std::max(
               scale.horizontalAdvance(FormatChartValue(channel.ValueFormat, channel.ValueFrom)),
               scale.horizontalAdvance(FormatChartValue(channel.ValueFormat, channel.ValueTo))) +
           kScaleTick + kGap;
  };
  const int left = layout.face.left() + kGap + (Has(opScaleCh1) ? scaleWidth(ch1_) : 0);
  const int right = layout.face.right() - kGap - (Has(opScaleCh2) ? scaleWidth(ch2_) : 0);
  const int half = scale.height() / 2;  // room for the end labels of the scales
  top += half;
  const int bottom =
      layout.face.bottom() - kGap - std::max(half, Has(opTimeLine) ? kTimeLineHeight : 0);
  layout.plot = QRect(QPoint(left, top), QPoint(right, bottom));
  if (Has(opTimeLine)) {
    layout.timeLine = QRect(left, bottom + 1, layout.plot.width(), kTimeLineHeight);
  }
  return layout;
}

void TAbMiniTrend::DrawBevel(QPainter& painter, const QRect& outer, const TrendBevel& bevel) const {
  const QColor topLeft = bevel.lowered ? kBevelDark : kBevelLight;
  const QColor bottomRight = bevel.lowered ? kBevelLight : kBevelDark;
  painter.setPen(topLeft);
  painter.drawLine(outer.topLeft(), outer.topRight());
  painter.drawLine(outer.topLeft(), outer.bottomLeft());
  painter.setPen(bottomRight);
  painter.drawLine(outer.bottomLeft(), outer.bottomRight());
  painter.drawLine(outer.topRight(), outer.bottomRight());
}

void TAbMiniTrend::DrawDescriptions(QPainter& painter, const Layout& layout) const {
  const QFont name = TextFont(font(), kNamePixels);
  const QFont value = TextFont(font(), kValuePixels);
  const QRect area = layout.descriptions;
  const QFontMetrics nameMetrics(name);
  const int lineHeight = nameMetrics.height();

  const auto drawChannel = [&](const TrendChannelSettings& channel, float current,
                               const QColor& color, bool onLeft) {
    painter.setPen(color);
    const int namesWidth = std::max(nameMetrics.horizontalAdvance(channel.Name1),
                                    nameMetrics.horizontalAdvance(channel.Name2));
    const Qt::Alignment side = onLeft ? Qt::AlignLeft : Qt::AlignRight;
    const QRect names =
        onLeft ? QRect(area.left(), area.top(), namesWidth, area.height())
               : QRect(area.right() - namesWidth + 1, area.top(), namesWidth, area.height());
    painter.setFont(name);
    painter.drawText(QRect(names.left(), names.top(), names.width(), lineHeight),
                     side | Qt::AlignVCenter, channel.Name1);
    painter.drawText(QRect(names.left(), names.top() + lineHeight, names.width(), lineHeight),
                     side | Qt::AlignVCenter, channel.Name2);
    painter.setFont(value);
    const QRect valueArea = onLeft ? QRect(names.right() + 2 * kGap, area.top(),
                                           area.width() / 2 - namesWidth - 2 * kGap, area.height())
                                   : QRect(area.left() + area.width() / 2, area.top(),
                                           area.width() / 2 - namesWidth - 2 * kGap, area.height());
    painter.drawText(valueArea, side | Qt::AlignVCenter, ValueText(channel, current));
  };
  // The readings shown are the last ones recorded; 0 before the first step.
  const TrendSample shown = samples_.Size() > 0 ? samples_.Newest() : TrendSample{};
  if (Has(opSignDescCh1)) drawChannel(ch1_, shown.ch1, TraceColorCh1(), true);
  if (Has(opSignDescCh2)) drawChannel(ch2_, shown.ch2, TraceColorCh2(), false);
}

void TAbMiniTrend::DrawScales(QPainter& painter, const Layout& layout) const {
  const QRect plot = layout.plot;
  painter.setFont(TextFont(font(), kScalePixels));
  const int textHeight = painter.fontMetrics().height();
  for (int division = 0; division <= kScaleDivisions; ++division) {
    const int y = DivisionY(plot, division);
    const QRect band(0, y - textHeight / 2, 0, textHeight);
    const auto label = [&](const TrendChannelSettings& channel) {
      const double value =
          channel.ValueFrom + division * (channel.ValueTo - channel.ValueFrom) / kScaleDivisions;
      return FormatChartValue(channel.ValueFormat, value);
    };
    if (Has(opScaleCh1)) {
      painter.setPen(TraceColorCh1());
      painter.drawLine(plot.left() - kScaleTick, y, plot.left() - 1, y);
      painter.drawText(QRect(layout.face.left(), band.top(),
                             plot.left() - kScaleTick - kGap + 1 - layout.face.left(), textHeight),
                       Qt::AlignRight | Qt::AlignVCenter, label(ch1_));
    }
    if (Has(opScaleCh2)) {
      painter.setPen(TraceColorCh2());
      painter.drawLine(plot.right() + 1, y, plot.right() + kScaleTick, y);
      const int textLeft = plot.right() + kScaleTick + kGap;
      painter.drawText(QRect(textLeft, band.top(), layout.face.right() - textLeft + 1, textHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, label(ch2_));
    }
  }
}

void TAbMiniTrend::DrawPlot(QPainter& painter, const Layout& layout) const {
  const QRect plot = layout.plot;
  painter.fillRect(plot, kPlotGround);

  // Grid and time line move with the time axis: a vertical line every
  // kColumnsPerGridLine steps, counted from the first reading.
  const auto drawGridColumns = [&](const QRect& band) {
    for (int column = 0; column < band.width(); ++column) {
      const std::int64_t step = static_cast<std::int64_t>(samples_.Recorded()) - 1 - column;
      if (((step % kColumnsPerGridLine) + kColumnsPerGridLine) % kColumnsPerGridLine == 0) {
        painter.drawLine(band.right() - column, band.top(), band.right() - column, band.bottom());
      }
    }
  };
  if (Has(opGrid)) {
    painter.setPen(QPen(kGridColor, kGridLineWidth, Qt::DotLine));
    for (int division = 1; division < kScaleDivisions; ++division) {
      const int y = DivisionY(plot, division);
      painter.drawLine(plot.left(), y, plot.right(), y);
    }
    drawGridColumns(plot);
  }
  if (Has(opTimeLine)) {
    const QRect line = layout.timeLine;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(line.left(), line.top() + 1, line.right(), line.top() + 1);
    drawGridColumns(line.adjusted(0, 1, 0, 0));  // its ticks hang from the line
  }

  const int shown = static_cast<int>(std::min<std::size_t>(samples_.Size(), plot.width()));
  const auto yOf = [&](double value, const TrendChannelSettings& channel) {
    const double span = channel.ValueTo - channel.ValueFrom;
    const double fraction = span == 0 ? 0 : (value - channel.ValueFrom) / span;
    return plot.bottom() + 0.5 - fraction * (plot.height() - 1);
  };
  painter.save();
  painter.setClipRect(plot);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto drawTrace = [&](auto valueOf, const TrendChannelSettings& channel,
                             const QColor& color) {
    if (shown == 0) return;
    QPainterPath path;
    for (int i = 0; i < shown; ++i) {
      const TrendSample& sample = samples_.At(samples_.Size() - shown + i);
      const QPointF point(plot.right() + 0.5 - (shown - 1 - i), yOf(valueOf(sample), channel));
      if (i == 0) {
        path.moveTo(point);
      } else {
        path.lineTo(point);
      }
    }
    painter.setPen(QPen(color, kTraceWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(path);
  };
  drawTrace([](const TrendSample& s) { return s.ch2; }, ch2_, TraceColorCh2());
  drawTrace([](const TrendSample& s) { return s.ch1; }, ch1_, TraceColorCh1());
  painter.restore();

  painter.setPen(kBevelDark);
  painter.drawRect(plot.adjusted(-1, -1, 0, 0));
}

void TAbMiniTrend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Layout layout = ComputeLayout();
  painter.fillRect(rect(), bevelOuter_.color);
  if (Has(opBevelOuter)) DrawBevel(painter, rect(), bevelOuter_);
  if (Has(opBevelInner)) {
    painter.fillRect(layout.inner, bevelInner_.color);
    DrawBevel(painter, layout.inner, bevelInner_);
  }
  if (Has(opCaption)) {
    painter.setFont(captionFont_);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(layout.caption, Qt::AlignCenter, caption_);
  }
  if (!layout.descriptions.isNull()) DrawDescriptions(painter, layout);
  DrawScales(painter, layout);
  DrawPlot(painter, layout);
}

}  // namespace quelin4
