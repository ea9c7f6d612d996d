// A passive two-channel strip chart: each channel holds a current value that
// the program sets; each step of the time axis records both values and
// scrolls the traces one column to the left.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <chrono>

#include "TrendSamples.h"

class QPainter;

namespace quelin4 {

struct TrendChannelSettings {
  QString Name1;        // first line of the channel's description
  QString Name2;        // second line
  QString ValueUnit;    // written after the current value
  QString ValueFormat;  // number picture of the current value and the scale
  double ValueFrom = 0;
  double ValueTo = 100;
};

// How a reader hears the readings the traces show: each one reading (the
// values the program sets between two steps) stands for one unit.
struct TrendReadingUnit {
  QString singular;
  QString plural;
};

struct TrendBevel {
  bool lowered = true;
  int spacing = 0;  // pixels of ground colour inside the frame line
  QColor color{192, 192, 192};
};

class TAbMiniTrend final : public QWidget {
 public:
  enum Option : unsigned {
    opBevelInner = 1u << 0,
    opBevelOuter = 1u << 1,
    opCaption = 1u << 2,
    opScaleCh1 = 1u << 3,
    opScaleCh2 = 1u << 4,
    opSignDescCh1 = 1u << 5,
    opSignDescCh2 = 1u << 6,
    opGrid = 1u << 7,
    opTimeLine = 1u << 8,
  };

  // One column of the time axis stands for TimeScale tenths of a second.
  static constexpr std::chrono::milliseconds kTimePerTimeScaleUnit{100};
  static constexpr int kDefaultTimeScale = 10;  // one column a second
  // Readings kept: more than any plot is wide.
  static constexpr std::size_t kSampleCapacity = 1024;

  // The pixel heights of the chart's texts besides its caption, each set in
  // TextFont(font(), height): the value scales, the channels' two-line names
  // and their readings.
  static constexpr int kScalePixels = 11;
  static constexpr int kNamePixels = 12;
  static constexpr int kValuePixels = 17;
  static QFont TextFont(QFont base, int pixels);

  explicit TAbMiniTrend(QWidget* parent);

  void SetCaption(const QString& caption);
  void SetCaptionFont(const QFont& font);
  void SetBevelInner(const TrendBevel& bevel);
  void SetBevelOuter(const TrendBevel& bevel);
  void SetSignalSettingsCh1(const TrendChannelSettings& settings);
  void SetSignalSettingsCh2(const TrendChannelSettings& settings);
  void SetTimeScale(int timeScale);
  void SetOptions(unsigned options);
  void SetReadingUnit(const TrendReadingUnit& unit);

  const QString& Caption() const { return caption_; }
  const QFont& CaptionFont() const { return captionFont_; }
  const TrendChannelSettings& SignalSettingsCh1() const { return ch1_; }
  const TrendChannelSettings& SignalSettingsCh2() const { return ch2_; }
  int TimeScale() const { return timeScale_; }
  unsigned Options() const { return options_; }
  // How long one step of the time axis takes, from TimeScale.
  std::chrono::milliseconds StepInterval() const { return timeScale_ * kTimePerTimeScaleUnit; }

  // Setting a value only records it as current; the trace and the readout show
  // it from the next step. The values set between two steps are one reading.
  float ValueCh1() const { return valueCh1_; }
  float ValueCh2() const { return valueCh2_; }
  void SetValueCh1(float value);
  void SetValueCh2(float value);

  // One step of the time axis: records both current values.
  void Advance();
  // What a screen reader is told of the chart besides its name: the values it
  // shows and how many readings its traces cover, told anew at each step.
  QString ReaderDescription() const;
  const TrendSamples& Samples() const { return samples_; }

  static QColor TraceColorCh1() { return {0, 64, 208}; }  // blue
  static QColor TraceColorCh2() { return {208, 88, 0}; }  // dark orange

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Layout;
  Layout ComputeLayout() const;
  void DrawBevel(QPainter& painter, const QRect& outer, const TrendBevel& bevel) const;
  void DrawDescriptions(QPainter& painter, const Layout& layout) const;
  void DrawScales(QPainter& painter, const Layout& layout) const;
  void DrawPlot(QPainter& painter, const Layout& layout) const;
  bool Has(Option option) const { return (options_ & option) != 0; }
  void TellReaders();
  void OpenReading();

  QString caption_;
  QFont captionFont_;
  TrendBevel bevelInner_;
  TrendBevel bevelOuter_;
  TrendChannelSettings ch1_;
  TrendChannelSettings ch2_;
  int timeScale_ = kDefaultTimeScale;
  unsigned options_ = 0;
  float valueCh1_ = 0;
  float valueCh2_ = 0;
  TrendSamples samples_{kSampleCapacity};
  std::uint64_t readings_ = 0;  // readings set so far
  bool readingOpen_ = false;    // a value was set since the last step
  TrendReadingUnit readingUnit_{QStringLiteral("reading"), QStringLiteral("readings")};
};

}  // namespace quelin4
